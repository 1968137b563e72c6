#include "vehicle/OnlineInsuranceHomePageViewController.h"

#include "api/BaseURLObject.h"
#include "api/NetworkVerification.h"
#include "platform/core/Log.h"
#include "platform/core/Values.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "vehicle/FormParts.h"
#include "vehicle/OnlineInsuranceNewViewController.h"
#include "vehicle/ScreenFeedback.h"

namespace {

constexpr int kTileHeight = 190;

}  // namespace

OnlineInsuranceHomePageViewController::OnlineInsuranceHomePageViewController(const QString& nibName)
    : ViewController(nibName) {
  FNewsMutableArray.reserve(1);
}

OnlineInsuranceHomePageViewController::~OnlineInsuranceHomePageViewController() = default;

QVariantMap OnlineInsuranceHomePageViewController::Tile() {
  return QVariantMap{{QStringLiteral("picname"), QStringLiteral("vu保险新广告.jpg")},
                     {QStringLiteral("tipname"), QStringLiteral("vu保险服务在身边")},
                     {QStringLiteral("link"), BaseURLObject::Current()->FVovuURLString()}};
}

void OnlineInsuranceHomePageViewController::LoadView() {
  QSize size = platform::Device::ScreenSize();
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  FScrollView = new platform::ScrollView(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(FScrollView, QColor(0xef, 0xef, 0xf4));
  const int width = size.width();
  FMainView = new platform::View(QRect(0, 0, width, size.height()));
  FNewView = new platform::View(QRect(10, 10, width - 20, kTileHeight), FMainView);
  platform::SetBackgroundColor(FNewView, Qt::white);
  platform::SetCornerRadius(FNewView, 4);
  FormParts::Caption(QStringLiteral("交强险、商业险在线投保，保单信息随时查看。"), QRect(15, kTileHeight + 25, width - 30, 40),
                     FMainView, 14)
      ->SetNumberOfLines(0);
  auto* first = FormParts::ActionButton(QStringLiteral("立即投保"), QRect(15, kTileHeight + 80, width - 30, 44), FMainView,
                                        [this] { FirstButtonAction(); });
  platform::SetTag(first, kFirstButtonTag);
  SetView(FScrollView);
}

void OnlineInsuranceHomePageViewController::viewDidLoad() {
  ScreenFeedback::SetTitle(QStringLiteral("网上投保"));
  FScrollView->SetContentSize(FMainView->size());
  platform::AddSubview(FScrollView, FMainView);
  const QVariantMap tile = Tile();
  FNewsMutableArray.append(tile);
  platform::Log(QString::fromUtf8(platform::ToJson(tile)));
  FCurrentIDInteger = 0;
  initNewsContent();
}

void OnlineInsuranceHomePageViewController::initNewsContent() {
  FCurrentView = InitNewViewWithNewsID(FCurrentIDInteger);
  FCurrentView->move(0, 0);
  platform::AddSubview(FNewView, FCurrentView);
}

QWidget* OnlineInsuranceHomePageViewController::InitNewViewWithNewsID(int newsId) {
  const QVariantMap tile = FNewsMutableArray.value(newsId).toMap();
  // The tile: its picture over the whole frame, the caption on a band at its foot, and a button
  // over both.
  auto* view = new platform::View(QRect(QPoint(0, 0), FNewView->size()));
  auto* picture = new platform::ImageView(QRect(QPoint(0, 0), view->size()), view);
  platform::SetTag(picture, kTileImageTag);
  picture->SetContentMode(platform::ContentMode::ScaleAspectFill);
  picture->SetImage(platform::Image::Named(platform::TextOf(tile.value(QStringLiteral("picname")))));
  auto* band = new platform::View(QRect(0, view->height() - 32, view->width(), 32), view);
  platform::SetBackgroundColor(band, QColor(0, 0, 0, 110));
  auto* caption = new platform::Label(QRect(10, view->height() - 32, view->width() - 20, 32), view);
  platform::SetTag(caption, kTileLabelTag);
  caption->SetFont(platform::SystemFont(14));
  caption->SetTextColor(Qt::white);
  caption->SetText(platform::TextOf(tile.value(QStringLiteral("tipname"))));
  auto* button = FormParts::TapArea(view->rect(), view, [this, newsId] { SelectItemWithNewsID(newsId); });
  platform::SetTag(button, kTileButtonTag);
  return view;
}

void OnlineInsuranceHomePageViewController::SelectItemWithNewsID(int newsId) {
  platform::Analytics::Instance().Event(QStringLiteral("OnlineInsurance_VovuAdvertisingID"));
  if (NetworkVerification::VerificationCurrentNetwork() == -1) {
    ScreenFeedback::Alert(QStringLiteral("请检查您的网络"));
    return;
  }
  auto page = std::make_shared<OnlineInsuranceNewViewController>(
      AppDelegate::GetxibFileNameWithName(QStringLiteral("OnlineInsuranceNewViewController")));
  page->SetNewsData(FNewsMutableArray.value(newsId).toMap());
  ScreenFeedback::Push(page);
}

void OnlineInsuranceHomePageViewController::FirstButtonAction() {
  platform::Analytics::Instance().Event(QStringLiteral("OnlineInsurance_Vovu"));
  SelectItemWithNewsID(0);
}
