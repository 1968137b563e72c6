/*
 * Builds the home menu inside one scroll view: a news carousel on top, a tip bar, then a tile grid
 * laid out from the static Tiles table. Every tile button is named by its action string and
 * dispatched through TileButtonDown. viewDidLoad sizes the scroll content and asks for news. The
 * answer fills news_, prunes the news picture cache to those pictures and lays out three slides;
 * with more than one item it starts a timer that slides left after idle ticks. A turn creates an
 * incoming slide and animates four views, and animationDidStop then rotates the slide pointers and
 * the index. The hotline and exit alerts come back by tag to ClickedButtonAtIndex.
 */
#include "menus/MainMenuViewController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

#include "account/login/UserInformationObject.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/core/Values.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/FoundationCommon.h"
#include "shell/MainViewController.h"
#include "shell/PhoneCall.h"
#include "shell/PublicFunction.h"
#include "shell/ScreenDirectory.h"
#include "shell/WebImageLoader.h"

namespace {

constexpr int kTipHeight = 30;
constexpr int kTileHeight = 88;
constexpr int kGridColumns = 4;
// The first eight tiles fill a grid of four columns; the rest share the last row.
constexpr int kGridTiles = 8;
constexpr int kBottomBarHeight = 49;
// Extra height added to the scroll content beyond the bottom bar, so the last tile row can scroll
// fully clear of it.
constexpr int kScrollSlack = 9;
const char kNewsImageFolder[] = "NewsImage";
const char kPlaceholder[] = "minlmagePlaceholder.png";
const char kTextColor[] = "#4A4F57";
const char kGridLineColor[] = "#E3E6EA";
const char kAccentColor[] = "#FE5000";

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

std::shared_ptr<MainViewController> Main() { return AppDelegate::SharedMainViewController(); }

}  // namespace

// The table drives both layout and dispatch. Its order is the on-screen order, and action names
// the button and is the key TileButtonDown searches for. event is the analytics event, null for
// exit. target is a screen class name for the push acts, the alert text for Notice, and null
// otherwise.
const QList<MainMenuViewController::Tile>& MainMenuViewController::Tiles() {
  static const QList<Tile> tiles = {
      {"LawGuideButtonDown", "办事指南", "home_guide", "LawGuideID", TileAct::Push, "LawGuideViewController"},
      {"InformationInquiryButtonDown", "信息查询", "home_query", "InformationServiceID", TileAct::Push,
       "InformationServiceViewController"},
      {"BookingServiceButtonDown", "预约服务", "home_booking", "ReservationServiceID", TileAct::Push,
       "ReservationMainViewController"},
      {"BusinessProcessButtonDown", "网上办事", "home_business", "BusinessID", TileAct::Push, "BusinessProcessViewController"},
      {"ServiceOutletsButtonDown", "服务网点", "home_outlets", "ServiceNetworkID", TileAct::Push,
       "ServiceOutletsSelectViewController"},
      {"OnlineInsuranceButtonDown", "网上投保", "home_insurance", "OnlineInsuranceID", TileAct::PushWhenLoggedIn,
       "OnlineInsuranceHomePageViewController"},
      {"DailyInsuranceButtonDown", "我要报险", "home_report", "InsuranceID", TileAct::Notice, "报险功能开发中，敬请期待......"},
      {"ClaimsButtonDown", "理赔服务", "home_claims", "SettlementClaimsID", TileAct::Notice, "理赔功能开发中，敬请期待......"},
      // The nib named the hotline tile's action after the personal centre.
      {"PersonalCenterButtonDown", "服务热线", "home_hotline", "CheKwunHotlineID", TileAct::Hotline, nullptr},
      {"ExitButtonDown", "退出应用", "home_exit", nullptr, TileAct::Exit, nullptr},
  };
  return tiles;
}

MainMenuViewController::MainMenuViewController(const QString& nibName) : platform::ViewController(nibName) {}

// Stops the carousel timer InitNewsView may have started.
MainMenuViewController::~MainMenuViewController() { timer_.Cancel(); }

// Read from the settings on each use, so the label and the dial always use the current value,
// which may be empty.
QString MainMenuViewController::HotlineNumber() { return platform::Settings::ServiceHotline(); }

void MainMenuViewController::LoadView() {
  const QSize screen = platform::Device::ScreenSize();
  const int width = screen.width();
  const int height = screen.height() - static_cast<int>(FoundationCommon::getNavBarHeight());
  auto* view = new platform::View(QRect(0, 0, width, height));
  platform::SetBackgroundColor(view, PublicFunction::GetColorWithString(QStringLiteral("#EEF1F5")));

  mainScrollView_ = new platform::ScrollView(QRect(0, 0, width, height), view);
  mainScrollView_->setObjectName(QStringLiteral("FMainScrollView"));
  QWidget* content = mainScrollView_->ContentView();

  // The news area is exactly one MainMenuNewsView high, since each slide is such a view laid side
  // by side.
  const QSize tile = MainMenuNewsView::DefaultSize();
  newView_ = new platform::View(QRect(0, 0, width, tile.height()), content);
  newView_->setObjectName(QStringLiteral("FNewView"));
  platform::SetBackgroundColor(newView_, QColor(0xDD, 0xE1, 0xE6));
  newImageView_ = new platform::View(QRect(0, 0, width, tile.height()), newView_);
  newImageView_->setObjectName(QStringLiteral("FNewImageView"));
  // The dots sit on the picture just above the tiles' title bar; their width follows the count.
  pageControl_ = new platform::PageControl(QRect(width - 160, tile.height() - MainMenuNewsView::kTitleHeight - 18, 150, 18),
                                           newView_);
  pageControl_->setObjectName(QStringLiteral("FPageControl"));
  // Stays hidden until a news answer with at least one item arrives.
  pageControl_->hide();

  tipView_ = new platform::View(QRect(0, tile.height(), width, kTipHeight), content);
  tipView_->setObjectName(QStringLiteral("FTipView"));
  platform::SetBackgroundColor(tipView_, Qt::white);
  auto* mark = new platform::View(QRect(10, 9, 3, 12), tipView_);
  platform::SetBackgroundColor(mark, PublicFunction::GetColorWithString(QString::fromLatin1(kAccentColor)));
  auto* tip = new platform::Label(QRect(20, 0, width - 30, kTipHeight), tipView_);
  tip->SetFont(platform::SystemFont(13));
  tip->SetTextColor(PublicFunction::GetColorWithString(QString::fromLatin1(kTextColor)));
  tip->SetText(QStringLiteral("便民服务 · 车驾管业务掌上办"));

  // Two full grid rows plus one shared last row: 8 / 4 + 1 = 3 rows, so the grid is 3 × 88 = 264
  // high.
  const int rows = kGridTiles / kGridColumns + 1;
  buttonView_ = new platform::View(QRect(0, tile.height() + kTipHeight, width, rows * kTileHeight), content);
  buttonView_->setObjectName(QStringLiteral("FButtonView"));
  platform::SetBackgroundColor(buttonView_, PublicFunction::GetColorWithString(QString::fromLatin1(kGridLineColor)));
  const QList<Tile>& tiles = Tiles();
  // With ten tiles the last row has 2 columns. The max keeps the divisor at least 1 if the table
  // had eight tiles or fewer.
  const int lastRowCount = std::max(1, static_cast<int>(tiles.size()) - kGridTiles);
  for (int i = 0; i < tiles.size(); ++i) {
    const Tile& row = tiles[i];
    const bool inGrid = i < kGridTiles;
    const int columns = inGrid ? kGridColumns : lastRowCount;
    const int column = inGrid ? i % kGridColumns : i - kGridTiles;
    const int tileWidth = width / columns;
    // One pixel is taken off each side so the grid-line colour behind shows as lines. At width
    // 320, tile 5 sits at (80, 88), sized 79 × 87; tile 9 sits at (160, 176), sized 159 × 87.
    const QRect frame(column * tileWidth, (inGrid ? i / kGridColumns : rows - 1) * kTileHeight, tileWidth - 1,
                      kTileHeight - 1);
    auto* cell = new platform::View(frame, buttonView_);
    platform::SetBackgroundColor(cell, Qt::white);
    auto* icon = new platform::ImageView(cell);
    icon->SetContentMode(platform::ContentMode::ScaleAspectFit);
    icon->SetImage(platform::Image::Named(QString::fromLatin1(row.icon)));
    auto* title = new platform::Label(cell);
    title->SetFont(platform::SystemFont(13));
    title->SetTextColor(PublicFunction::GetColorWithString(QString::fromLatin1(kTextColor)));
    title->SetText(Text(row.title));
    if (inGrid) {
      icon->setGeometry((frame.width() - 40) / 2, 14, 40, 40);
      title->setGeometry(0, 58, frame.width(), 20);
      title->SetTextAlignment(Qt::AlignHCenter);
    } else {
      // The wide tiles of the last row: picture left, text right.
      icon->setGeometry(24, (frame.height() - 40) / 2, 40, 40);
      // The hotline title sits higher to make room for the number below it at y 46; the other wide
      // tiles centre their title at 34.
      title->setGeometry(74, row.act == TileAct::Hotline ? 24 : 34, frame.width() - 80, 20);
      if (row.act == TileAct::Hotline) {
        auto* number = new platform::Label(QRect(74, 46, frame.width() - 80, 18), cell);
        number->SetFont(platform::SystemFont(12));
        number->SetTextColor(PublicFunction::GetColorWithString(QString::fromLatin1(kAccentColor)));
        number->SetText(HotlineNumber());
      }
    }
    auto* button = new platform::Button(QRect(QPoint(0, 0), frame.size()), cell);
    // The action string is both the object name TileButton searches for and the key the press
    // carries.
    button->setObjectName(QString::fromLatin1(row.action));
    const QString action = QString::fromLatin1(row.action);
    button->AddAction([this, action] { TileButtonDown(action); });
  }
  SetView(view);
}

void MainMenuViewController::viewDidLoad() {
  const auto main = Main();
  // Uses the main screen's bottom bar height when it exists, otherwise the usual 49.
  const int barHeight = main && main->FBottonmenuView() ? main->FBottonmenuView()->height() : kBottomBarHeight;
  // The content height is the sum of the three sections plus the bar and the slack. Width 0 leaves
  // only vertical scrolling.
  mainScrollView_->SetContentSize(
      QSize(0, newView_->height() + tipView_->height() + buttonView_->height() + barHeight + kScrollSlack));
  // Neither "param" nor "method": the news address goes out as it is.
  GetHomepageNews::Send(QVariantMap{{QStringLiteral("count"), QStringLiteral("10")}},
                        std::dynamic_pointer_cast<MainMenuViewController>(shared_from_this()));
}

void MainMenuViewController::GetHomepageNewsFinish(const QVariantMap& reply) {
  // The view goes with the main screen's content area; an answer may come after that.
  if (!IsViewLoaded()) return;
  const QVariantList items = reply.value(QStringLiteral("data")).toMap().value(QStringLiteral("Items")).toList();
  // Items are appended to whatever news_ already holds.
  for (const QVariant& item : items) news_.append(NewsModel::InitNewsDataWithDict(item.toMap()));
  // With no items the page control stays hidden and no slides or timer are made.
  if (news_.isEmpty()) return;

  const int count = static_cast<int>(news_.size());
  const auto main = Main();
  const int mainWidth = main ? main->View()->width() : platform::Device::ScreenSize().width();
  platform::SetUserInteractionEnabled(pageControl_, false);
  pageControl_->SetNumberOfPages(count);
  pageControl_->SetCurrentPage(current_);
  pageControl_->SetPageIndicatorTintColor(Qt::white);
  pageControl_->SetCurrentPageIndicatorTintColor(Qt::red);
  // Dot row width follows the count but is held 20 short of the main view's width.
  pageControl_->resize(std::min(count * kDotWidth, mainWidth - 20), pageControl_->height());
  pageControl_->show();
  pageControl_->raise();

  // Must follow the filling of news_, because the cache keeps only pictures of the items now held.
  ClearImageData();
  InitNewsView();
}

void MainMenuViewController::GetHomepageNewsError(const platform::Error&) {}

// Asks the loader for the cache path of an empty address only to learn its folder. A file survives
// only if its name is the decimal AddressHash of a current item's picture address. Every other
// file, hidden ones included, is removed; subfolders are left alone.
void MainMenuViewController::ClearImageData() {
  // The folder the web-image loader caches the news pictures in.
  const std::optional<QString> anyFile = WebImageLoader::CacheFilePath(QString(), QString::fromLatin1(kNewsImageFolder));
  // Without a cache path nothing is removed.
  if (!anyFile) return;
  const std::optional<QString> folder = QFileInfo(*anyFile).absolutePath();
  QSet<QString> keep;
  for (const NewsModel& item : news_) {
    if (!item.ImageUrl.isEmpty()) keep.insert(QString::number(WebImageLoader::AddressHash(item.ImageUrl)));
  }
  QDir dir(*folder);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
    if (!keep.contains(name)) QFile::remove(dir.filePath(name));
  }
}

// newsID is an index into news_ and must be in range for at(). Each call creates a new slide
// parented to the news area, showing the placeholder until the loader sets the picture. The slide
// reports a tap to this controller as its delegate.
MainMenuNewsView* MainMenuViewController::InitNewViewWithNewsID(int newsID) {
  auto* tile = new MainMenuNewsView(newImageView_);
  tile->setFNewsIDInteger(newsID);
  tile->setDelegate(this);
  const NewsModel& item = news_.at(newsID);
  WebImageLoader::setWebImage(tile->ImageView(), item.ImageUrl, platform::Image::Named(QString::fromLatin1(kPlaceholder)),
                              QString::fromLatin1(kNewsImageFolder));
  tile->TitleLabel()->SetText(item.Title);
  tile->show();
  return tile;
}

void MainMenuViewController::InitNewsView() {
  // One recognizer per direction on the news area, both routed to HandleSwipeFrom.
  for (auto direction : {platform::SwipeDirection::Left, platform::SwipeDirection::Right}) {
    new platform::SwipeGestureRecognizer(newView_, direction, [this](platform::GestureRecognizer* r) { HandleSwipeFrom(r); });
  }
  initNewsContent();
  if (news_.size() > 1) {
    // A single item never slides on its own. The guard on the weak pointer keeps ticks from
    // reaching a destroyed controller.
    timer_ = platform::RunLoop::Every(kTickSeconds, platform::Guard(weak_from_this()), [this] { AutomaticSliding(); });
  }
}

// Lays out three slides. The current one sits at x 0. previousView_ sits to its right and shows
// the next item, and afterView_ sits to its left and shows the one before. With 5 items at index 0
// they show 0, 1 and 4; with 1 item all three show item 0. The saved frames are the resting slots
// later turns move views into.
void MainMenuViewController::initNewsContent() {
  const int count = static_cast<int>(news_.size());
  currentView_ = InitNewViewWithNewsID(current_);
  currentView_->move(0, 0);
  previousView_ = InitNewViewWithNewsID(current_ + 1 < count ? current_ + 1 : 0);
  previousView_->move(currentView_->x() + currentView_->width(), 0);
  afterView_ = InitNewViewWithNewsID(current_ > 0 ? current_ - 1 : count - 1);
  afterView_->move(currentView_->x() - afterView_->width(), 0);
  currentFrame_ = currentView_->geometry();
  previousFrame_ = previousView_->geometry();
  afterFrame_ = afterView_->geometry();
}

// Counts timer ticks since the last activity, and a running animation resets the count. After a
// reset, the slide happens on tick kIdleTicks + 1.
void MainMenuViewController::AutomaticSliding() {
  ++counter_;
  if (moving_) counter_ = 0;
  if (counter_ > kIdleTicks) {
    counter_ = 0;
    TurnLeftOrRight(true);
  }
}

void MainMenuViewController::HandleSwipeFrom(platform::GestureRecognizer* recognizer) {
  auto* swipe = dynamic_cast<platform::SwipeGestureRecognizer*>(recognizer);
  if (!swipe) return;
  if (swipe->Direction() == platform::SwipeDirection::Left) {
    TurnLeftOrRight(true);
  } else if (swipe->Direction() == platform::SwipeDirection::Right) {
    TurnLeftOrRight(false);
  }
  // Any swipe restarts the idle count, even one TurnLeftOrRight refused.
  counter_ = 0;
}

// Picks the item for the slide entering beyond the neighbour that moves into the centre, which is
// two steps from current, wrapped. With 5 items, turning left from 3 gives 0 and from 4 gives 1;
// turning right from 0 gives 3 and from 1 gives 4. One item gives 0. Two items give current, since
// two steps wrap back to it.
int MainMenuViewController::IncomingIndex(int count, int current, bool left) {
  if (count < 3) return count == 1 ? 0 : current;
  if (left) {
    if (count == current + 1) return 1;
    if (count == current + 2) return 0;
    return current + 2;
  }
  if (current == 0) return count - 2;
  if (current == 1) return count - 1;
  return current - 2;
}

void MainMenuViewController::TurnLeftOrRight(bool left) {
  // A turn asked for during an animation is dropped, not queued, and all three slides must exist.
  if (!IsViewLoaded() || moving_ || news_.isEmpty() || !currentView_ || !previousView_ || !afterView_) return;
  leftMove_ = left;
  moving_ = true;
  addView_ = InitNewViewWithNewsID(IncomingIndex(static_cast<int>(news_.size()), current_, left));
  // The incoming slide starts one slide width beyond the right neighbour, or before the left one,
  // so it slides in from off the area.
  if (left) {
    addView_->move(previousView_->x() + previousView_->width(), 0);
  } else {
    addView_->move(afterView_->x() - afterView_->width(), 0);
  }
  // Guarded pointers let the animation block do nothing if any slide is deleted first. The frames
  // are copied so it uses the slots as they were when the turn began.
  QPointer<MainMenuNewsView> incoming = addView_, right = previousView_, middle = currentView_, outer = afterView_;
  const QRect currentFrame = currentFrame_, previousFrame = previousFrame_, afterFrame = afterFrame_;
  platform::Animation::Animate(
      kSlideSeconds,
      [=] {
        if (!incoming || !right || !middle || !outer) return;
        // Turning left, each view takes its left neighbour's slot, and the old left slide moves
        // one more width left, out of view, until animationDidStop removes it.
        if (left) {
          incoming->setGeometry(previousFrame);
          right->setGeometry(currentFrame);
          middle->setGeometry(afterFrame);
          outer->move(outer->x() - outer->width(), outer->y());
        } else {
          incoming->setGeometry(afterFrame);
          outer->setGeometry(currentFrame);
          middle->setGeometry(previousFrame);
          right->move(right->x() + right->width(), right->y());
        }
      },
      [weak = weak_from_this(), this](bool) {
        // The completion runs only while the controller still exists.
        if (weak.lock()) animationDidStop();
      },
      platform::AnimationCurve::Linear);
}

// Rotates the pointers the same way the animation moved the views and drops the slide that went
// out of view. The index wraps: with 5 items, left from 4 gives 0 and right from 0 gives 4.
// Clearing moving_ lets the next turn start.
void MainMenuViewController::animationDidStop() {
  if (!IsViewLoaded()) return;
  const int count = static_cast<int>(news_.size());
  if (leftMove_) {
    if (afterView_) platform::RemoveFromSuperview(afterView_);
    afterView_ = currentView_;
    currentView_ = previousView_;
    previousView_ = addView_;
    current_ = current_ + 1 < count ? current_ + 1 : 0;
  } else {
    if (previousView_) platform::RemoveFromSuperview(previousView_);
    previousView_ = currentView_;
    currentView_ = afterView_;
    afterView_ = addView_;
    current_ = current_ > 0 ? current_ - 1 : count - 1;
  }
  addView_ = nullptr;
  pageControl_->SetCurrentPage(current_);
  moving_ = false;
  counter_ = 0;
}

// Out-of-range ids are ignored. The chosen item goes to the detail screen wrapped in a QVariant,
// and the screen is pushed only when both it and the main screen exist.
void MainMenuViewController::SelectItemWithNewsID(int newsID) {
  if (newsID < 0 || newsID >= news_.size()) return;
  const auto main = Main();
  auto screen = ScreenDirectory::Shared().Make(QStringLiteral("NewsDetailViewController"), QVariant::fromValue(news_.at(newsID)));
  if (main && screen) main->PushViewController(screen);
}

void MainMenuViewController::ShowPush(const QString& className) {
  const auto main = Main();
  if (!main) return;
  if (auto screen = ScreenDirectory::Shared().Make(className)) main->PushViewController(screen);
}

// Returns null when no button carries that name.
platform::Button* MainMenuViewController::TileButton(const QString& action) const {
  // Platform views carry no meta-object of their own: find by name, then check the class.
  return dynamic_cast<platform::Button*>(const_cast<MainMenuViewController*>(this)->View()->findChild<QWidget*>(action));
}

void MainMenuViewController::TileButtonDown(const QString& action) {
  const QList<Tile>& tiles = Tiles();
  // A linear search by action string; an action not in the table does nothing.
  const auto row = std::find_if(tiles.begin(), tiles.end(), [&](const Tile& t) { return action == QLatin1String(t.action); });
  if (row == tiles.end()) return;
  if (row->event) platform::Analytics::Instance().Event(QString::fromLatin1(row->event));
  switch (row->act) {
    case TileAct::Push:
      ShowPush(QString::fromLatin1(row->target));
      break;
    case TileAct::PushWhenLoggedIn:
      // Without a logged-in user the main screen shows its login prompt instead of the tile's
      // screen.
      if (UserInformationObject::LoggedInUser()) {
        ShowPush(QString::fromLatin1(row->target));
      } else if (const auto main = Main()) {
        main->SetPromptDialogBoxType(LoginPromptView);
      }
      break;
    case TileAct::Notice:
      (new platform::AlertView(QStringLiteral("提示"), Text(row->target), nullptr, {QStringLiteral("确定")}))->Show();
      break;
    case TileAct::Hotline: {
      // Nothing to confirm without a number: the citizen hears at once that there is none.
      if (HotlineNumber().isEmpty()) {
        PhoneCall::Dial(HotlineNumber());
        break;
      }
      auto* alert = new platform::AlertView(QStringLiteral("提示"), QStringLiteral("您确定要拨打%1么？").arg(HotlineNumber()), this,
                                            {QStringLiteral("确定"), QStringLiteral("取消")});
      // The tag is what tells ClickedButtonAtIndex which of the two alerts answered.
      platform::SetTag(alert, kHotlineAlertTag);
      alert->Show();
      break;
    }
    case TileAct::Exit: {
      auto* alert = new platform::AlertView(QStringLiteral("退出"), QStringLiteral("你确定要退出应用吗？"), this,
                                            {QStringLiteral("确定"), QStringLiteral("取消")});
      platform::SetTag(alert, kExitAlertTag);
      alert->Show();
      break;
    }
  }
}

// Only the first button, confirm, acts. Notice alerts have no delegate, so they never come here,
// and an untagged alert matches no case.
void MainMenuViewController::ClickedButtonAtIndex(platform::AlertView* alert, int index) {
  if (index != 0) return;
  switch (platform::Tag(alert)) {
    case kHotlineAlertTag:
      PhoneCall::Dial(HotlineNumber());
      break;
    case kExitAlertTag:
      if (const auto main = Main()) main->ExitApp();
      break;
  }
}
