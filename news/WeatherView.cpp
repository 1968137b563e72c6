/*
 * A 320×44 strip that shows today's date and weekday, then forecast temperatures, a weather
 * picture and a car-wash hint once the weather service answers. It also has an arrow button that
 * opens and closes a vertical menu built by a replaceable loader. GetWeather starts two requests
 * on one client, which reports to this view through a Guard, so answers that arrive after the view
 * is gone are dropped. Opening and closing animate the menu's table and alpha while the arrow
 * turns. The button stays disabled until each animation ends, and IsShowVerticalMenuViewBool
 * changes only then.
 */
#include "news/WeatherView.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <memory>

#include "news/TurningImageView.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Values.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 44;
const char kDefaultPicture[] = "默认.png";

WeatherView::VerticalMenuLoader& MenuLoader() {
  // Created once, never freed and shared by every strip, so SetVerticalMenuLoader changes the menu
  // for all of them.
  static auto* loader = new WeatherView::VerticalMenuLoader();
  return *loader;
}

QWidget* MainViewOfApp() {
  auto main = AppDelegate::SharedMainViewController();
  // Null when there is no main view controller, and then OpenVerticalMenu does nothing.
  return main ? main->FMainView() : nullptr;
}

}  // namespace

WeatherView::WeatherView(QWidget* parent) : TitleStrip(QRect(0, 0, kWidth, kHeight), parent) {
  weatherImageView_ = new platform::ImageView(QRect(12, 6, 32, 32), this);
  weatherImageView_->SetContentMode(platform::ContentMode::ScaleAspectFit);

  tempLabel_ = new platform::Label(QRect(52, 5, 210, 19), this);
  // The CJK font's "℃" has an empty glyph; a Latin font ahead of it draws the sign.
  QFont tempFont = platform::SystemFont(16);
  // Some fonts report only family(). Either way, the original families stay behind DejaVu Sans as
  // fallbacks.
  const QStringList families = tempFont.families().isEmpty() ? QStringList{tempFont.family()} : tempFont.families();
  tempFont.setFamilies(QStringList{QStringLiteral("DejaVu Sans")} + families);
  tempLabel_->SetFont(tempFont);
  tempLabel_->SetTextColor(Qt::white);

  indexLabel_ = new platform::Label(QRect(52, 24, 210, 16), this);
  indexLabel_->SetFont(platform::SystemFont(12));
  indexLabel_->SetTextColor(QColor(255, 255, 255, 210));

  expandImageView_ = new TurningImageView(this);
  expandImageView_->setGeometry(kWidth - 40, 12, 20, 20);
  expandImageView_->SetImage(platform::Image::Named(QStringLiteral("weather_expand")));

  // The button is created after the arrow, so it lies above it and takes the taps across the
  // strip's right 52 pixels.
  expandButton_ = new platform::Button(QRect(kWidth - 52, 0, 52, kHeight), this);
  expandButton_->AddAction([this] { ShowFVerticalNavigationView(); });
}

WeatherView::~WeatherView() = default;

platform::ImageView* WeatherView::FExpandImageView() const { return expandImageView_; }

double WeatherView::ExpandArrowAngle() const { return expandImageView_->Angle(); }

void WeatherView::SetVerticalMenuLoader(VerticalMenuLoader loader) { MenuLoader() = std::move(loader); }

QString WeatherView::DateText(const QDate& date) {
  // The month is not padded and the day is padded to two digits: 3 March gives "3月03日".
  return QStringLiteral("%1月%2日").arg(date.month()).arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString WeatherView::WeekdayText(const QDate& date) {
  // Sunday is the first day of the week the strip names.
  static const char* const kWeekdays[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
  if (!date.isValid()) return QString();
  // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so % 7 maps Sunday to 0 and the first entry. For
  // an invalid date it would return 0, hence the guard above.
  return QString::fromUtf8(kWeekdays[date.dayOfWeek() % 7]);
}

void WeatherView::GetWeather() {
  // Each document runs on its own connection and buffer; the running requests keep the client.
  auto client = WeatherServices::Create();
  client->SetDelegate(this, platform::Guard(this));
  // Storing the new client drops the strip's hold on any earlier one. The earlier client's running
  // requests still keep it alive, and it still reports here.
  weatherServices_ = client;
  client->GetWeatherData();
  client->GetIndex();

  // The date and weekday appear at once. The forecast later overwrites the temperature label and
  // picture, and the index overwrites the weekday, in whichever order the answers arrive.
  const QDate today = platform::Clock::Now().toLocalTime().date();
  weatherImageView_->SetImage(platform::Image::Named(QString::fromUtf8(kDefaultPicture)));
  tempLabel_->SetText(DateText(today));
  indexLabel_->SetText(WeekdayText(today));
}

void WeatherView::WeatherServicesError(const std::optional<platform::Error>&) {
  // The date and weekday stay; the weather is a nicety, not worth a message.
}

void WeatherView::WeatherServicesFinish(const QVariantMap& document) {
  const QVariant forecast = document.value(QStringLiteral("weatherinfo"));
  if (forecast.typeId() == QMetaType::QVariantMap) {
    const QVariantMap info = forecast.toMap();
    // Each answer changes only the labels whose key it carries, so the two documents do not undo
    // each other. Without "temp1" the date stays.
    if (info.contains(QStringLiteral("temp1"))) {
      // temp1 "28℃" and temp2 "20℃" give "28℃~20℃". A missing temp2 leaves whatever TextOf yields
      // for an absent value.
      tempLabel_->SetText(QStringLiteral("%1~%2").arg(platform::TextOf(info.value(QStringLiteral("temp1"))),
                                                      platform::TextOf(info.value(QStringLiteral("temp2")))));
      // The picture is named after the description; no table stands between them.
      platform::Image picture =
          platform::Image::Named(platform::TextOf(info.value(QStringLiteral("weather"))) + QStringLiteral(".png"));
      // A description with no matching picture falls back to the default one.
      if (picture.IsNull()) picture = platform::Image::Named(QString::fromUtf8(kDefaultPicture));
      weatherImageView_->SetImage(picture);
    }
  }
  const QVariant indices = document.value(QStringLiteral("zs"));
  if (indices.typeId() == QMetaType::QVariantMap && !indices.toMap().isEmpty()) {
    // An empty "zs" map leaves the weekday in place.
    indexLabel_->SetText(platform::TextOf(indices.toMap().value(QStringLiteral("xc_hint"))) + QStringLiteral("洗车"));
  }
}

void WeatherView::ShowFVerticalNavigationView() { ShowVerticalMenuView(); }

void WeatherView::ShowVerticalMenuView() {
  // The flag changes only when an animation ends, and the button is disabled while one runs, so a
  // tap never lands between the two states.
  if (IsShowVerticalMenuViewBool) CloseVerticalMenuView();
  else OpenVerticalMenu();
}

void WeatherView::OpenVerticalMenu() {
  QWidget* mainView = MainViewOfApp();
  // With no loader, no main view, or (below) no menu view, nothing opens and the flag stays false.
  if (!MenuLoader() || !mainView) return;
  const VerticalMenu menu = MenuLoader()(mainView);
  if (!menu.view) return;
  verticalMenu_ = menu.view;
  verticalMenuTable_ = menu.table;
  verticalMenuClosing_ = menu.closing;
  expandButton_->SetEnabled(false);
  // The menu starts transparent and fades in while its table moves down by its own height.
  platform::SetAlpha(menu.view, 0);
  QPointer<QWidget> view = menu.view;
  QPointer<QWidget> table = menu.table;
  platform::Animation::Animate(kMenuAnimationSeconds, [view, table] {
    if (table) table->move(table->x(), table->y() + table->height());
    if (view) platform::SetAlpha(view, 1);
  }, [self = QPointer<WeatherView>(this)](bool) {
    if (!self) return;
    self->expandButton_->SetEnabled(true);
    self->IsShowVerticalMenuViewBool = true;
  });
  // The arrow turns over the same duration as the menu's animation.
  expandImageView_->TurnTo(kExpandedArrowDegrees, kMenuAnimationSeconds);
}

void WeatherView::CloseVerticalMenuView() {
  expandButton_->SetEnabled(false);
  // The closing callback is taken out before it runs, so it runs at most once per opened menu.
  if (auto closing = std::exchange(verticalMenuClosing_, nullptr)) closing();
  QPointer<QWidget> view = verticalMenu_;
  QPointer<QWidget> table = verticalMenuTable_;
  platform::Animation::Animate(kMenuAnimationSeconds, [view, table] {
    if (table) table->move(table->x(), table->y() - table->height());
    if (view) platform::SetAlpha(view, 0);
  }, [self = QPointer<WeatherView>(this), view](bool) {
    // The menu lives in the main view, not in the strip, so it is removed even when the strip is
    // already gone.
    if (view) platform::RemoveFromSuperview(view);
    if (!self) return;
    self->expandButton_->SetEnabled(true);
    self->IsShowVerticalMenuViewBool = false;
  });
  expandImageView_->TurnTo(0, kMenuAnimationSeconds);
}
