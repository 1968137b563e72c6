/*
 * Tests the home menu's news carousel and its tiles. CarouselTest builds a MainMenuViewController
 * on its own, forces its view to load, then hands it a reply built by NewsReply. It drives slides
 * and the auto-advance timer through the shared VirtualClock, so animation and idle time pass at
 * once. HomeMenuTest runs inside the launched main screen, reaches the menu through Main() and
 * taps tiles by action name; recording analytics and system objects installed per test capture
 * events, opened URLs and exit codes. Alerts are answered through LastAlert(); in the dialogs
 * tested here button 0 confirms and button 1 cancels.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <vector>

#include "account/login/LoginViewController.h"
#include "news/NewsDetailViewController.h"
#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Settings.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/RecordingSystem.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "shell/MainMenuNewsView.h"
#include "shell/PhoneCall.h"
#include "shell/PromptDialogView.h"
#include "shell/WebImageLoader.h"
#include "menus/MainMenuViewController.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/ScreenCheck.h"
#include "tests/support/TestSupport.h"

using platform::UserActions;
using testing_support::VirtualClock;

namespace {

// Item i gets Id 100+i and a title carrying i. It gets an image URL only when imageBase is given,
// so Load(2, base) yields items pointing at base+"0.jpg" and base+"1.jpg", while Load(n) yields
// items with empty image URLs.
QVariantMap NewsReply(int count, const QString& imageBase = QString()) {
  QVariantList items;
  for (int i = 0; i < count; ++i) {
    items.append(QVariantMap{{"Id", 100 + i},
                             {"Title", QStringLiteral("头条%1").arg(i)},
                             {"ImageUrl", imageBase.isEmpty() ? QString() : imageBase + QString::number(i) + ".jpg"}});
  }
  // GetHomepageNewsFinish reads the items under data.Items; NoNewsLeavesNoCarouselAndNoTimer also
  // passes a reply with only success false, which must count as an empty list.
  return {{"success", true}, {"data", QVariantMap{{"Items", items}, {"TotalPageCount", 1}}}};
}

// A home menu on its own (no main screen), its news handed in directly.
class CarouselTest : public testing::Test {
 protected:
  // Each call replaces the menu with a fresh controller, so cases run in a loop never inherit
  // slide state, timers or tiles from the previous case.
  void Load(int count, const QString& imageBase = QString()) {
    menu_ = std::make_shared<MainMenuViewController>();
    // Forces the view to load first, so the carousel container, page control and tiles exist
    // before the news is delivered.
    menu_->View();
    menu_->GetHomepageNewsFinish(NewsReply(count, imageBase));
  }
  // The tiles carry list indices, not the Id field, so these helpers compare against 0..count-1.
  // Right() reads FPreviousView and Left() reads FAfterView, matching the +w and -w positions
  // checked below.
  int Middle() const { return menu_->FCurrentView()->FNewsIDInteger(); }
  int Right() const { return menu_->FPreviousView()->FNewsIDInteger(); }
  int Left() const { return menu_->FAfterView()->FNewsIDInteger(); }
  // A left slide (true) brings in the next item. Advancing by kSlideSeconds lets the animation
  // finish, so the menu is idle again before the next slide or check.
  void Slide(bool left) {
    menu_->TurnLeftOrRight(left);
    VirtualClock().Advance(MainMenuViewController::kSlideSeconds);
  }
  // Only MainMenuNewsView children of the image container are counted; other subviews there are
  // ignored.
  QList<MainMenuNewsView*> Tiles() const {
    QList<MainMenuNewsView*> tiles;
    for (QWidget* child : platform::Subviews(menu_->FNewImageView()))
      if (auto* tile = dynamic_cast<MainMenuNewsView*>(child)) tiles.append(tile);
    return tiles;
  }

  std::shared_ptr<MainMenuViewController> menu_;
};

// After each sequence the middle tile sits at x=0 with index middle, the tile at +w shows middle+1
// and the tile at -w shows middle-1, both wrapped by count. Example: 3 items and one slide right
// leave middle 2, with (2+1)%3=0 on the right and (2+3-1)%3=1 on the left. A single item puts
// index 0 in all three tiles.
TEST_F(CarouselTest, SlidesBringInTheNextOrPreviousItemWithWrapping) {
  struct Case {
    int count;
    std::vector<bool> slides;  // true: to the left
    int middle;
  };
  const Case cases[] = {
      {1, {true}, 0},           {1, {false}, 0},          {2, {true}, 1},          {2, {false}, 1},
      {2, {true, true}, 0},     {2, {false, false}, 0},   {3, {true}, 1},          {3, {false}, 2},
      {3, {false, true}, 0},    {3, {false, false}, 1},   {3, {true, true, true}, 0},
      {10, {true}, 1},          {10, {false}, 9},         {10, {false, true}, 0},  {10, {false, false}, 8},
      {10, {true, false}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " items, " << c.slides.size() << " slides");
    Load(c.count);
    for (bool left : c.slides) Slide(left);
    EXPECT_FALSE(menu_->FIsMoveingNowBool());
    EXPECT_EQ(menu_->FCurrentIDInteger(), c.middle);
    EXPECT_EQ(Middle(), c.middle);
    EXPECT_EQ(Right(), (c.middle + 1) % c.count);
    EXPECT_EQ(Left(), (c.middle + c.count - 1) % c.count);
    const int w = menu_->FNewImageView()->width();
    EXPECT_EQ(menu_->FCurrentView()->pos(), QPoint(0, 0));
    EXPECT_EQ(menu_->FPreviousView()->pos(), QPoint(w, 0));
    EXPECT_EQ(menu_->FAfterView()->pos(), QPoint(-w, 0));
    // The carousel keeps exactly three tiles whatever the list length, even with a single item.
    EXPECT_EQ(Tiles().size(), 3);
    // The page dot follows the middle index, and the middle tile's title is that item's title, so
    // label and dot stay in step with the slide.
    EXPECT_EQ(menu_->FPageControl()->CurrentPage(), c.middle);
    EXPECT_EQ(menu_->FCurrentView()->TitleLabel()->Text(), QStringLiteral("头条%1").arg(c.middle));
  }
}

// IncomingIndex names the item loaded into the tile entering on the far side, two steps from
// current: current+2 when sliding left and current-2 when sliding right, wrapped. Examples: 10
// items from 9 leftwards gives 11%10=1, and 3 items from 0 rightwards gives -2, which wraps to 1.
// With one or two items it lands back on current.
TEST_F(CarouselTest, IncomingIndexFollowsTheRules) {
  struct Case {
    int count, current;
    bool left;
    int incoming;
  };
  const Case cases[] = {{1, 0, true, 0},  {1, 0, false, 0}, {2, 0, true, 0},  {2, 1, false, 1}, {3, 0, true, 2},
                        {3, 1, true, 0},  {3, 2, true, 1},  {3, 0, false, 1}, {3, 1, false, 2}, {3, 2, false, 0},
                        {10, 9, true, 1}, {10, 8, true, 0}, {10, 0, false, 8}, {10, 1, false, 9}, {10, 4, false, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(MainMenuViewController::IncomingIndex(c.count, c.current, c.left), c.incoming)
        << c.count << " items from " << c.current << (c.left ? " left" : " right");
  }
}

// The idle counter starts at load. At 5.9 s nothing moves and at 6.0 s the slide starts; 0.4 s
// later the middle has become item 1.
TEST_F(CarouselTest, SlidesToTheLeftEverySixSecondsWithoutUserAction) {
  Load(3);
  EXPECT_TRUE(menu_->HasTimer());
  VirtualClock().Advance(5.9);
  EXPECT_FALSE(menu_->FIsMoveingNowBool());
  VirtualClock().Advance(0.1);
  EXPECT_TRUE(menu_->FIsMoveingNowBool());
  VirtualClock().Advance(0.4);
  EXPECT_EQ(menu_->FCurrentIDInteger(), 1);
  // The counter starts again when the slide ends.
  VirtualClock().Advance(5.5);
  EXPECT_FALSE(menu_->FIsMoveingNowBool());
  EXPECT_EQ(menu_->FCurrentIDInteger(), 1);
  // Exactly six seconds after the first slide's end the index already reads 2, so the six-second
  // wait is measured from the end of the previous slide, not from its start.
  VirtualClock().Advance(0.5);
  EXPECT_EQ(menu_->FCurrentIDInteger(), 2);
}

// Three idle seconds leave the counter at 3, so it counts whole seconds.
TEST_F(CarouselTest, ASwipeDuringASlideIsIgnoredButResetsTheIdleCounter) {
  Load(3);
  VirtualClock().Advance(3);
  EXPECT_EQ(menu_->FAutoCounterInteger(), 3);
  // A swipe made in the middle of this slide neither reverses nor queues a move; the slide still
  // lands on item 1, but the counter drops to 0.
  menu_->TurnLeftOrRight(true);
  VirtualClock().Advance(0.2);
  UserActions::Swipe(menu_->FNewView(), platform::SwipeDirection::Right);
  EXPECT_EQ(menu_->FAutoCounterInteger(), 0);
  VirtualClock().Advance(0.2);
  EXPECT_EQ(menu_->FCurrentIDInteger(), 1);

  // Once idle, swipes slide both ways.
  UserActions::Swipe(menu_->FNewView(), platform::SwipeDirection::Right);
  VirtualClock().Advance(0.4);
  EXPECT_EQ(menu_->FCurrentIDInteger(), 0);
  UserActions::Swipe(menu_->FNewView(), platform::SwipeDirection::Left);
  VirtualClock().Advance(0.4);
  EXPECT_EQ(menu_->FCurrentIDInteger(), 1);
}

// With one item no timer runs, yet a swipe still animates, keeping index 0 in the middle and three
// tiles.
TEST_F(CarouselTest, OneItemHasNoTimerButStillSlidesOnASwipe) {
  Load(1);
  EXPECT_FALSE(menu_->HasTimer());
  UserActions::Swipe(menu_->FNewView(), platform::SwipeDirection::Left);
  EXPECT_TRUE(menu_->FIsMoveingNowBool());
  VirtualClock().Advance(0.4);
  EXPECT_EQ(Middle(), 0);
  EXPECT_EQ(Tiles().size(), 3);
}

// An empty list, a failed request and a reply without a list all end the same way: no tiles, no
// timer and a hidden page control.
TEST_F(CarouselTest, NoNewsLeavesNoCarouselAndNoTimer) {
  Load(0);
  EXPECT_FALSE(menu_->HasTimer());
  EXPECT_TRUE(Tiles().isEmpty());
  EXPECT_TRUE(menu_->FPageControl()->isHidden());
  menu_->GetHomepageNewsError(platform::Error{});
  EXPECT_TRUE(Tiles().isEmpty());
  // A reply without a list counts as empty.
  menu_->GetHomepageNewsFinish({{"success", false}});
  EXPECT_TRUE(Tiles().isEmpty());
  EXPECT_FALSE(menu_->HasTimer());
}

// The page control is 15 wide per item, so 3 items give 45. For 30 items 450 would be too wide, so
// the width is capped at 300.
TEST_F(CarouselTest, PageDotsAreFifteenPointsEachButNeverWiderThanTheScreenLessTwenty) {
  Load(3);
  EXPECT_EQ(menu_->FPageControl()->width(), 45);
  EXPECT_EQ(menu_->FPageControl()->NumberOfPages(), 3);
  EXPECT_FALSE(menu_->FPageControl()->isHidden());
  Load(30);
  EXPECT_EQ(menu_->FPageControl()->width(), 300);
  EXPECT_EQ(menu_->FPageControl()->NumberOfPages(), 30);
}

// Cache files are named by AddressHash of the image URL, inside the folder that CacheFilePath uses
// for an empty address. Pre-saving items 0 and 1 means nothing has to be fetched. The "old.jpg"
// file matches no listed item, so loading the news must delete it and leave exactly the two listed
// hashes.
TEST_F(CarouselTest, StartingClearsCachedPicturesOfItemsNoLongerListed) {
  const QString base = QStringLiteral("http://127.0.0.1:9/news/");
  const QString folder = QFileInfo(*WebImageLoader::CacheFilePath(QString(), QStringLiteral("NewsImage"))).absolutePath();
  ASSERT_TRUE(QDir().mkpath(folder));
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::red);
  // Current items' pictures are cached, so nothing is fetched.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(picture.save(*WebImageLoader::CacheFilePath(base + QString::number(i) + ".jpg", QStringLiteral("NewsImage")), "PNG"));
  }
  const QString stale = folder + "/" + QString::number(WebImageLoader::AddressHash(base + "old.jpg"));
  ASSERT_TRUE(picture.save(stale, "PNG"));

  Load(2, base);
  // Both lists are sorted, so the directory's listing order cannot fail the comparison.
  QStringList left = QDir(folder).entryList(QDir::Files);
  left.sort();
  QStringList kept{QString::number(WebImageLoader::AddressHash(base + "0.jpg")),
                   QString::number(WebImageLoader::AddressHash(base + "1.jpg"))};
  kept.sort();
  EXPECT_EQ(left, kept);
}

// The home menu inside the launched app.
class HomeMenuTest : public testing_support::MainScreenTest {
 protected:
  // The main screen owns the menu; the cast yields null if that controller is some other type,
  // which StartsWithTheStandInsHeadlinesAndTheTiles asserts against.
  std::shared_ptr<MainMenuViewController> Menu() {
    return std::dynamic_pointer_cast<MainMenuViewController>(Main().FMainMenuViewController());
  }
  // Finds the tile by action name and fails the test if it is missing. It then taps and settles,
  // so any pushed screen or alert is in place before the caller checks.
  void TapTile(const char* action) {
    platform::Button* button = Menu()->TileButton(QString::fromLatin1(action));
    ASSERT_NE(button, nullptr) << action;
    UserActions::Tap(button);
    Settle();
  }
};

// Waits for the news that the main screen fetches at launch; the middle tile must show the first
// item's title, and each entry of Tiles() must have a button.
TEST_F(HomeMenuTest, StartsWithTheStandInsHeadlinesAndTheTiles) {
  auto menu = Menu();
  ASSERT_TRUE(menu);
  ASSERT_TRUE(testing_support::RunUntil([&] { return !menu->FNewsMutableArray().isEmpty(); }));
  EXPECT_TRUE(menu->FCurrentView());
  EXPECT_EQ(menu->FCurrentView()->TitleLabel()->Text(), menu->FNewsMutableArray().first().Title);
  for (const MainMenuViewController::Tile& tile : MainMenuViewController::Tiles())
    EXPECT_NE(menu->TileButton(QString::fromLatin1(tile.action)), nullptr) << tile.action;
  // The page scrolls far enough for the last tiles to clear the bottom bar.
  EXPECT_EQ(menu->FMainScrollView()->ContentSize().height(),
            menu->FNewView()->height() + 30 + menu->FButtonView()->height() + Main().FBottonmenuView()->height() + 9);
  // The headline's picture comes from the stand-in.
  testing_support::RunUntil([&] { return menu->FCurrentView()->ImageView()->ImageName() != QLatin1String("minlmagePlaceholder.png"); }, 5);
  // The picture wait above has a 5 s limit and its result is not asserted, so the screenshot is
  // written either way.
  testing_support::WriteScreenshot(QStringLiteral("home"));
}

// Only tiles that push a screen are checked here; notice, hotline and exit tiles have tests of
// their own. Logging in first lets PushWhenLoggedIn tiles push as well. Each tap starts from the
// root and must add exactly tile.event and leave tile.target on top.
TEST_F(HomeMenuTest, TilesReportTheirEventAndOpenTheirScreen) {
  auto& analytics = platform::RecordingAnalytics::InstallNew();
  ASSERT_TRUE(LogIn());
  for (const MainMenuViewController::Tile& tile : MainMenuViewController::Tiles()) {
    if (tile.act != MainMenuViewController::TileAct::Push && tile.act != MainMenuViewController::TileAct::PushWhenLoggedIn) continue;
    SCOPED_TRACE(tile.action);
    Main().BackRootView(false);
    Settle();
    // Counting events before the tap isolates this tile's events from those of earlier iterations.
    const auto before = analytics.Events().size();
    TapTile(tile.action);
    EXPECT_EQ(analytics.Events().mid(before), QStringList{QString::fromLatin1(tile.event)});
    EXPECT_TRUE(testing_support::IsScreen(Main().TopViewController(), QString::fromLatin1(tile.target)));
  }
}

// Both notice tiles show a one-button alert and record their event without pushing anything;
// tapping the button dismisses it and leaves depth 0.
TEST_F(HomeMenuTest, NoticeTilesShowTheirAlertOnly) {
  auto& analytics = platform::RecordingAnalytics::InstallNew();
  const struct {
    const char* action;
    const char* event;
    const char* message;
  } cases[] = {{"DailyInsuranceButtonDown", "InsuranceID", "报险功能开发中，敬请期待......"},
               {"ClaimsButtonDown", "SettlementClaimsID", "理赔功能开发中，敬请期待......"}};
  for (const auto& c : cases) {
    TapTile(c.action);
    platform::AlertView* alert = LastAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->Title(), QStringLiteral("提示"));
    EXPECT_EQ(alert->Message(), QString::fromUtf8(c.message));
    EXPECT_EQ(alert->ButtonTitles(), QStringList{QStringLiteral("确定")});
    EXPECT_EQ(analytics.Events().last(), QString::fromLatin1(c.event));
    alert->TapButton(0);
    EXPECT_EQ(Main().Depth(), 0);
  }
}

TEST_F(HomeMenuTest, TheHotlineIsDialledOnlyOnConfirm) {
  auto& system = platform::RecordingSystem::InstallNew();
  auto& analytics = platform::RecordingAnalytics::InstallNew();
  // The number is written to the settings plist before the tap so the confirmation carries it. The
  // tile records its event before any answer, and cancelling (button 1) opens nothing.
  ASSERT_TRUE(platform::WritePlist(platform::Settings::FilePath(), QVariantMap{{"VEHICLE_OFFICE_HOTLINE", "028-7654321"}}));
  TapTile("PersonalCenterButtonDown");
  EXPECT_EQ(analytics.Events(), QStringList{"CheKwunHotlineID"});
  platform::AlertView* alert = LastAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->Message(), QStringLiteral("您确定要拨打028-7654321么？"));
  EXPECT_EQ(alert->ButtonTitles(), (QStringList{"确定", "取消"}));
  alert->TapButton(1);
  EXPECT_TRUE(system.OpenedUrls().isEmpty());

  TapTile("PersonalCenterButtonDown");
  // The second round confirms by tapping the button widget and then settling, so the tel: URL is
  // opened with the configured number and no alert remains.
  UserActions::Tap(LastAlert()->ButtonAt(0));
  Settle();
  EXPECT_EQ(system.OpenedUrls(), QList<QUrl>{QUrl(QStringLiteral("tel:028-7654321"))});
  EXPECT_TRUE(AlertMessages().isEmpty());
}

// A desktop with nothing that places calls: the citizen gets the number to dial instead.
TEST_F(HomeMenuTest, AConfirmedHotlineTheDeviceCannotCallShowsTheNumber) {
  auto& system = platform::RecordingSystem::InstallNew();
  // With calling unavailable, confirming opens no URL and instead shows one single-button alert
  // that contains the number.
  system.SetCanCall(false);
  ASSERT_TRUE(platform::WritePlist(platform::Settings::FilePath(), QVariantMap{{"VEHICLE_OFFICE_HOTLINE", "028-7654321"}}));
  TapTile("PersonalCenterButtonDown");
  UserActions::Tap(LastAlert()->ButtonAt(0));
  Settle();

  EXPECT_TRUE(system.OpenedUrls().isEmpty());
  EXPECT_EQ(AlertMessages(), QStringList{"当前设备不能拨打电话，请用手机拨打028-7654321"});
  platform::AlertView* alert = LastAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->Title(), QStringLiteral("提示"));
  EXPECT_EQ(alert->ButtonTitles(), QStringList{"确定"});
  testing_support::WriteScreenshot(QStringLiteral("hotline-cannot-call"));
  UserActions::Tap(alert->ButtonAt(0));
  Settle();
  EXPECT_TRUE(AlertMessages().isEmpty());
  EXPECT_EQ(Main().Depth(), 0);
}

// An office that configures no hotline: no question about dialling nothing, no call, and no
// refusal that ends where the number should be.
TEST_F(HomeMenuTest, WithoutAHotlineNumberTheCitizenIsToldThereIsNone) {
  auto& system = platform::RecordingSystem::InstallNew();
  // Empty and whitespace-only values both count as no number: one alert with kNoNumberText, no URL
  // opened, and nothing left after dismissing. The plist is rewritten on each pass.
  for (const char* configured : {"", "  "}) {
    ASSERT_TRUE(platform::WritePlist(platform::Settings::FilePath(), QVariantMap{{"VEHICLE_OFFICE_HOTLINE", configured}}));
    TapTile("PersonalCenterButtonDown");
    Settle();
    EXPECT_EQ(AlertMessages(), QStringList{QString::fromUtf8(PhoneCall::kNoNumberText)}) << '"' << configured << '"';
    EXPECT_TRUE(system.OpenedUrls().isEmpty());
    platform::AlertView* alert = LastAlert();
    ASSERT_NE(alert, nullptr);
    UserActions::Tap(alert->ButtonAt(0));
    Settle();
    EXPECT_TRUE(AlertMessages().isEmpty());
  }
}

TEST_F(HomeMenuTest, TheExitEndsTheAppOnlyOnConfirm) {
  auto& system = platform::RecordingSystem::InstallNew();
  auto& analytics = platform::RecordingAnalytics::InstallNew();
  // The exit tile records no analytics event. Cancelling and then waiting 3 s ends nothing;
  // confirming ends the app with code 0 once kExitSeconds have passed.
  TapTile("ExitButtonDown");
  EXPECT_TRUE(analytics.Events().isEmpty());
  platform::AlertView* alert = LastAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->Title(), QStringLiteral("退出"));
  EXPECT_EQ(alert->Message(), QStringLiteral("你确定要退出应用吗？"));
  alert->TapButton(1);
  VirtualClock().Advance(3);
  EXPECT_TRUE(system.ExitCodes().isEmpty());

  TapTile("ExitButtonDown");
  LastAlert()->TapButton(0);
  VirtualClock().Advance(MainViewController::kExitSeconds);
  EXPECT_EQ(system.ExitCodes(), QList<int>{0});
}

TEST_F(HomeMenuTest, OnlineInsuranceWithoutLoginAsksForTheLogin) {
  // Without a login nothing is pushed. The main screen shows its prompt dialog typed
  // LoginPromptView, and that dialog's act button opens the login screen.
  TapTile("OnlineInsuranceButtonDown");
  EXPECT_EQ(Main().Depth(), 0);
  QWidget* dialog = Main().FSuccessView();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Main().FcurrentTBoxType, LoginPromptView);
  UserActions::Tap(platform::ViewWithTag(dialog, PromptDialogView::kActButtonTag));
  Settle();
  EXPECT_TRUE(Top<LoginViewController>());
}

TEST_F(HomeMenuTest, ATappedHeadlineOpensItsArticle) {
  auto menu = Menu();
  ASSERT_TRUE(testing_support::RunUntil([&] { return menu->FCurrentView() != nullptr; }));
  ASSERT_GE(menu->FNewsMutableArray().size(), 2);
  // The second headline in view, so the first one's record would be the wrong one.
  menu->TurnLeftOrRight(true);
  VirtualClock().Advance(MainMenuViewController::kSlideSeconds);
  const int shown = menu->FCurrentView()->FNewsIDInteger();
  ASSERT_EQ(shown, 1);
  UserActions::Tap(menu->FCurrentView());
  Settle();
  auto article = Top<NewsDetailViewController>();
  ASSERT_TRUE(article);
  EXPECT_EQ(article->newsModel().Id, menu->FNewsMutableArray().at(shown).Id);
  EXPECT_EQ(article->newsModel().Title, menu->FNewsMutableArray().at(shown).Title);
}

}  // namespace
