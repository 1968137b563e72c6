/*
 * Tests the main screen's navigation controller. The fixture builds an app delegate with a window,
 * a message handler and the push-message table. It writes settings that point the title bar's
 * weather strip at the server from StartStandIn, and Main() creates the MainViewController on
 * first use. Test screens are small ViewControllers told apart by a template number, so the
 * class-based rules can be exercised: refusing a push of the top's class, and popping down to a
 * class. A push only shows after kPushDelaySeconds on the virtual clock, and pops finish after
 * kTransitionSeconds. Most tests therefore advance the clock between acts, then check depth,
 * title, tabs, delegates, overlays, dialogs and key focus.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <memory>
#include <vector>

#include "account/login/LoginProcessObject.h"
#include "account/login/LoginViewController.h"
#include "account/login/UserInformationObject.h"
#include "api/BaseURLObject.h"
#include "news/MessageHandleObject.h"
#include "news/WeatherView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Settings.h"
#include "platform/net/UrlConnection.h"
#include "platform/services/Analytics.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/RecordingSystem.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/BadgeView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadingOverlay.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toast.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/Window.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PromptDialogView.h"
#include "shell/BusinessMessageView.h"
#include "shell/ShadeSheet.h"
#include "business/BackOfficeTip.h"
#include "shell/ShareViewController.h"
#include "shell/ZoozScrollView.h"
#include "store/NewPushMessageTableObject.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowTaps.h"

using platform::UserActions;
using testing_support::RunUntil;
using testing_support::VirtualClock;

namespace {

// A child screen that titles itself when its view loads, as feature screens do.
class TitledScreen : public platform::ViewController {
 public:
  // All test screens share one nib name. A null title means the screen sets no title of its own,
  // which lets a test check that the title falls back to a lower depth's.
  explicit TitledScreen(QString title = QString()) : platform::ViewController("TitledScreen_iPhone"), title_(std::move(title)) {}
  void viewDidLoad() override {
    // Sets the title through the shared delegate's main controller, so the screen only works once
    // Main() has put the controller on the delegate.
    if (!title_.isNull()) AppDelegate::Shared()->FMainViewController->SetMiddleLabelText(title_);
  }

 private:
  QString title_;
};
// Each N is a distinct class. The controller refuses a push of the class already on top, so tests
// stack different N to build deeper stacks.
template <int N>
class Screen : public TitledScreen {
 public:
  using TitledScreen::TitledScreen;
};
using ScreenA = Screen<1>;
using ScreenB = Screen<2>;
using ScreenC = Screen<3>;

// The first descendant of a class (platform views carry no meta-object, so no findChild).
template <class T>
T* FindDescendant(QWidget* root) {
  // Searches recursively in findChildren's order and returns the first match, or nullptr when
  // nothing matches.
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<T*>(child)) return found;
  }
  return nullptr;
}

class ShowRecorder : public ViewControllerWillShowDeleagte {
 public:
  // Keeps raw pointers for identity only; the shared_ptr is not stored, so recording never
  // prolongs a screen's life.
  void ViewControllerWillShowViewController(const std::shared_ptr<platform::ViewController>& c) override {
    shown.push_back(c.get());
  }
  std::vector<platform::ViewController*> shown;
};

class BackRecorder : public BackViewControllerDeleagte {
 public:
  explicit BackRecorder(MainViewController* main) : main_(main) {}
  void BackViewControllerViewController(const std::shared_ptr<platform::ViewController>& c) override {
    // Told before the pop: the popped screen is still the top.
    told.push_back({c.get(), main_->TopViewController().get()});
  }
  // Each pair is the screen the delegate was told about and the screen on top at that moment;
  // equal pairs show the notice comes before the pop.
  std::vector<std::pair<platform::ViewController*, platform::ViewController*>> told;

 private:
  MainViewController* main_;
};

class MainViewControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The title bar's weather strip asks the stand-in.
    standIn_ = testing_support::StartStandIn();
    // The host and city written here feed the weather strip. The city code reappears in the
    // request paths the weather test counts.
    ASSERT_TRUE(platform::WritePlist(platform::Settings::FilePath(),
                                     QVariantMap{{"VEHICLE_OFFICE_WEATHER_HOST", standIn_->BaseUrl()},
                                                 {"VEHICLE_OFFICE_WEATHER_CITY", "101010100"}}));
    // The delegate has to be shared before Main() runs, because the controller and the test
    // screens reach it through AppDelegate::Shared().
    app_ = std::make_shared<AppDelegate>();
    AppDelegate::SetShared(app_);
    app_->window = std::make_unique<platform::Window>();
    app_->FMessageHandleObject = std::make_shared<MessageHandleObject>();
    // The unread badge counts rows of this table, so it must exist before any test inserts
    // messages.
    NewPushMessageTableObject::CreateNewPushMessageTable();
  }

  void TearDown() override {
    // Waits until no request is in flight (weather, messages) before anything is released.
    RunUntil([] { return platform::UrlConnection::InFlightCount() == 0; });
    // Resets the login process object so a login type set by one test does not carry into the
    // next.
    LoginProcessObject::LoginProcessObjectdealloc();
    // Drops the fixture's and the delegate's references to the controller before the window and
    // the shared delegate, so the controller goes while its window still exists.
    main_.reset();
    app_->FMainViewController.reset();
    app_->window.reset();
    AppDelegate::SetShared(nullptr);
    app_.reset();
    // Runs pending events, including deletions deferred by the releases above.
    testing_support::ProcessEvents();
  }

  // The main screen in the window, its view loaded.
  MainViewController& Main() {
    // Created once per test; every later call returns the same controller.
    if (!main_) {
      main_ = std::make_shared<MainViewController>(AppDelegate::GetxibFileNameWithName("MainViewController"));
      app_->FMainViewController = main_;
      // Making it root and showing the window loads its view; that load is what marks the message
      // handler as having entered the main view.
      app_->window->SetRootViewController(main_);
      app_->window->MakeKeyAndVisible();
    }
    return *main_;
  }

  // Pushes and lets the push delay pass.
  template <class T>
  std::shared_ptr<T> PushShown(const QString& title) {
    // T's constructor receives the title, so T must take a QString.
    auto screen = std::make_shared<T>(title);
    Main().PushViewController(screen);
    // Once the delay has passed, the screen's view is loaded and its title shown.
    VirtualClock().Advance(MainViewController::kPushDelaySeconds);
    return screen;
  }

  void LogIn(const QString& account) {
    // A minimal logged-in record. Tests may clear IsLogin afterwards to model an account that is
    // known but logged out.
    auto user = std::make_shared<UserInformationObject>();
    user->IsLogin = true;
    user->AccountNumber = account;
    app_->FUserInformationObject = user;
  }

  // Every route back home is checked against this one set: depth 0, weather strip shown instead of
  // a title, empty and hidden side button areas, and tab bar and home menu visible.
  void ExpectHomeState() {
    MainViewController& main = Main();
    EXPECT_EQ(main.Depth(), 0);
    EXPECT_TRUE(main.FWeatherView()->isVisibleTo(main.FNavigationView()));
    EXPECT_FALSE(main.FTextLabel()->isVisibleTo(main.FNavigationView()));
    EXPECT_FALSE(main.FLeftButtonView()->isVisibleTo(main.FNavigationView()));
    EXPECT_FALSE(main.FRightButtonView()->isVisibleTo(main.FNavigationView()));
    EXPECT_TRUE(main.FBottonmenuView()->isVisibleTo(main.View()));
    EXPECT_TRUE(main.FMainMenuViewController()->View()->isVisibleTo(main.FMainView()));
    EXPECT_TRUE(platform::Subviews(main.FLeftButtonView()).isEmpty());
    EXPECT_TRUE(platform::Subviews(main.FRightButtonView()).isEmpty());
  }

  std::unique_ptr<platform::OfficeService> standIn_;
  std::shared_ptr<AppDelegate> app_;
  std::shared_ptr<MainViewController> main_;
};

TEST_F(MainViewControllerTest, StartsAtTheHomeStateWithTheHomeTabMarkedAndTheHandlerToldTheScreenIsUp) {
  MainViewController& main = Main();
  ExpectHomeState();
  EXPECT_EQ(main.FMainMenuViewController()->View()->parentWidget(), main.FMainView());
  EXPECT_EQ(main.FMainMenuViewController()->View()->size(), main.FMainView()->size());
  // The strip sits 20 points down, below the status area.
  EXPECT_EQ(main.FWeatherView()->geometry().topLeft(), QPoint(0, 20));
  EXPECT_EQ(main.FWeatherView()->parentWidget(), main.FNavigationView());
  EXPECT_EQ(main.FMainView()->y(), main.FNavigationView()->height());
  // Tags 1 to 4 are the tab buttons. At start only tab 1 is marked and only its label takes the
  // highlight colour.
  for (int tag = 1; tag <= 4; ++tag) {
    EXPECT_EQ(main.TabMarker(tag)->isVisibleTo(main.FBottonmenuView()), tag == 1) << tag;
    EXPECT_EQ(main.TabLabel(tag)->TextColor(), QColor(tag == 1 ? "#FE5000" : "#5D646E")) << tag;
    EXPECT_EQ(platform::Tag(main.TabButton(tag)), tag);
  }
  // The load of the main view set this flag.
  EXPECT_TRUE(app_->FMessageHandleObject->FIsGetIntoMainView);
}

TEST_F(MainViewControllerTest, APushShowsItsScreenAfterTheDelayUnderABackArrowAndItsTitle) {
  MainViewController& main = Main();
  auto screen = std::make_shared<ScreenA>("办理业务");
  main.PushViewController(screen);
  EXPECT_EQ(main.Depth(), 1);
  // Depth counts the push at once, but the view only loads after the delay. Nothing is shown at
  // 0.09 s and the screen is up at 0.10 s.
  VirtualClock().Advance(0.09);
  EXPECT_FALSE(screen->IsViewLoaded());
  EXPECT_TRUE(main.FWeatherView()->isVisibleTo(main.FNavigationView()));

  VirtualClock().Advance(0.01);
  ASSERT_TRUE(screen->IsViewLoaded());
  QWidget* view = screen->View();
  EXPECT_EQ(view->parentWidget(), main.FMainView());
  // The first child's view is tagged 1001 and a second child's 1002, as the nesting test shows.
  EXPECT_EQ(platform::Tag(view), 1001);
  EXPECT_EQ(view->size(), main.FMainView()->size());
  EXPECT_TRUE(view->isVisibleTo(main.View()));
  EXPECT_EQ(main.FTextLabel()->Text(), "办理业务");
  EXPECT_TRUE(main.FTextLabel()->isVisibleTo(main.FNavigationView()));
  EXPECT_FALSE(main.FWeatherView()->isVisibleTo(main.FNavigationView()));
  EXPECT_FALSE(main.FBottonmenuView()->isVisibleTo(main.View()));
  EXPECT_FALSE(main.FMainMenuViewController()->View()->isVisibleTo(main.FMainView()));

  // The arrow at half its pixel size, centred; a button over the whole area goes back.
  auto* arrow = FindDescendant<platform::ImageView>(main.FLeftButtonView());
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->ImageName(), "新个人中心_返回箭头.png");
  // The arrow is half the image's pixel size; a 44×44-pixel image, for example, would give a 22×22
  // arrow.
  const QSize half = arrow->GetImage().Pixels().size() / 2;
  EXPECT_EQ(arrow->size(), half);
  EXPECT_EQ(arrow->pos(), QPoint((main.FLeftButtonView()->width() - half.width()) / 2,
                                 (main.FLeftButtonView()->height() - half.height()) / 2));
  auto* back = main.FLeftButtonView()->findChild<platform::Button*>("BackButton");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->geometry(), main.FLeftButtonView()->rect());

  // After the tap and the transition, only the test's reference keeps the screen alive. Dropping
  // it expires the weak pointer, which shows the controller released it.
  UserActions::Tap(back);
  VirtualClock().Advance(MainViewController::kTransitionSeconds);
  ExpectHomeState();
  std::weak_ptr<ScreenA> gone = screen;
  screen.reset();
  EXPECT_TRUE(gone.expired());
}

TEST_F(MainViewControllerTest, PushingTheClassOfTheTopDoesNothingButTheSameClassDeeperIsFine) {
  MainViewController& main = Main();
  auto first = PushShown<ScreenA>("一");
  // The temporary made here dies at once. Inside the block the weak pointer is pointed at the
  // refused screen, and its expiry after the block shows the controller kept no reference to it.
  std::weak_ptr<ScreenA> twin = std::make_shared<ScreenA>("二");
  {
    auto again = std::make_shared<ScreenA>("二");
    twin = again;
    main.PushViewController(again);
  }
  VirtualClock().Advance(1);
  // A push of the top's class is dropped whole: depth stays 1 and the first screen stays on top.
  EXPECT_EQ(main.Depth(), 1);
  EXPECT_TRUE(twin.expired());
  EXPECT_EQ(main.TopViewController(), first);

  // With ScreenB between them, a second ScreenA is accepted, because only the top's class is
  // compared.
  PushShown<ScreenB>("二");
  auto deeper = PushShown<ScreenA>("三");
  EXPECT_EQ(main.Depth(), 3);
  EXPECT_EQ(main.TopViewController(), deeper);
}

TEST_F(MainViewControllerTest, TitlesAreKeptPerDepthAndForgottenAtHome) {
  MainViewController& main = Main();
  PushShown<ScreenA>("第一层");
  PushShown<ScreenB>("第二层");
  // ScreenC sets no title, so depth 3 has none of its own.
  auto untitled = PushShown<ScreenC>(QString());
  EXPECT_EQ(main.GetMiddleLabelTextWithKey(3), "第二层");  // nearest lower depth with a title
  // A negative depth gives an empty string, not a null one.
  EXPECT_EQ(main.GetMiddleLabelTextWithKey(-1), "");
  EXPECT_FALSE(main.GetMiddleLabelTextWithKey(-1).isNull());

  // Each pop shows the title remembered for the depth it lands on; at home the label is empty.
  main.Back();
  main.Back();
  EXPECT_EQ(main.FTextLabel()->Text(), "第一层");
  main.Back();
  EXPECT_EQ(main.FTextLabel()->Text(), "");
  // Reaching home forgets every stored title, the lower depths' included.
  for (int depth = 0; depth <= 3; ++depth) EXPECT_EQ(main.GetMiddleLabelTextWithKey(depth), "") << depth;
  ExpectHomeState();
}

TEST_F(MainViewControllerTest, ATitleThatDoesNotFitAt18PointsIsShownAt14) {
  MainViewController& main = Main();
  struct Case {
    QString title;
    int points;
  };
  // The third title is long enough that at 18 points the wrapped text needs more height than the
  // label has.
  const Case cases[] = {
      {"登录", 18},
      {"机动车驾驶证业务办理", 18},
      {"机动车检验合格标志核发申请信息核对与确认及机动车环保检验合格标志申领", 14},
  };
  for (const Case& c : cases) {
    main.SetMiddleLabelText(c.title);
    EXPECT_EQ(main.FTextLabel()->Font().pixelSize(), c.points) << c.title.toStdString();
    EXPECT_EQ(main.FTextLabel()->Text(), c.title);
    // Recomputes the fit on its own terms: the label uses 14 points exactly when 18-point text
    // wrapped to the label's width is taller than the label.
    const bool fits18 = platform::TextSize(c.title, platform::SystemFont(18), main.FTextLabel()->width()).height() <=
                        main.FTextLabel()->height();
    EXPECT_EQ(fits18, c.points == 18) << c.title.toStdString();
  }
}

TEST_F(MainViewControllerTest, DeeperChildrenLieInTheFirstChildsViewAndBackRootViewReleasesThemAll) {
  MainViewController& main = Main();
  std::weak_ptr<ScreenA> first = PushShown<ScreenA>("一");
  std::weak_ptr<ScreenB> second = PushShown<ScreenB>("二");
  ASSERT_FALSE(second.expired());
  // Only the first child's view sits in the main view; deeper views nest inside it.
  EXPECT_EQ(second.lock()->View()->parentWidget(), first.lock()->View());
  EXPECT_EQ(platform::Tag(second.lock()->View()), 1002);
  // Marks tab 3 and puts a button in the right area, so the test can show that BackRootView
  // empties the right area but keeps the tab marking.
  main.SetButtonStatusWithTag(3);
  auto* rightButton = new platform::Button(QRect(0, 0, 44, 44));
  platform::AddSubview(main.FRightButtonView(), rightButton);

  // Returns straight to home from depth 2; the transition time is advanced before anything is
  // checked.
  main.BackRootView(true);
  VirtualClock().Advance(MainViewController::kTransitionSeconds);
  testing_support::ProcessEvents();
  ExpectHomeState();
  EXPECT_TRUE(first.expired());
  EXPECT_TRUE(second.expired());
  // The tab marking stays as it was.
  EXPECT_TRUE(main.TabMarker(3)->isVisibleTo(main.FBottonmenuView()));
  EXPECT_FALSE(main.TabMarker(1)->isVisibleTo(main.FBottonmenuView()));
}

// The second push comes 0.05 s into the first one's delay. After 0.1 s more, both have shown, in
// push order, each nested and tagged by its own depth.
TEST_F(MainViewControllerTest, QuickPushesOfTwoScreensBothEndUpShownInOrder) {
  MainViewController& main = Main();
  auto shows = std::make_shared<ShowRecorder>();
  main.ShowDelegate = shows;
  auto list = std::make_shared<ScreenA>("我的业务");
  auto details = std::make_shared<ScreenB>("业务详情");
  main.PushViewController(list);
  VirtualClock().Advance(0.05);
  main.PushViewController(details);
  VirtualClock().Advance(0.1);

  ASSERT_TRUE(list->IsViewLoaded());
  ASSERT_TRUE(details->IsViewLoaded());
  EXPECT_EQ(list->View()->parentWidget(), main.FMainView());
  EXPECT_EQ(details->View()->parentWidget(), list->View());
  EXPECT_EQ(platform::Tag(list->View()), 1001);
  EXPECT_EQ(platform::Tag(details->View()), 1002);
  // ShowDelegate hears each screen as it is shown, here in push order.
  EXPECT_EQ(shows->shown, (std::vector<platform::ViewController*>{list.get(), details.get()}));
  EXPECT_EQ(main.FTextLabel()->Text(), "业务详情");

  // Each title belongs to its own screen's depth.
  main.Back();
  EXPECT_EQ(main.FTextLabel()->Text(), "我的业务");
  EXPECT_EQ(main.TopViewController(), list);
}

TEST_F(MainViewControllerTest, AScreenPoppedBeforeItsDelayEndsIsNeverShown) {
  MainViewController& main = Main();
  auto screen = std::make_shared<ScreenA>("一");
  main.PushViewController(screen);
  // A pop during the delay cancels the pending show: the view never loads, even a full second
  // later.
  main.Back();
  VirtualClock().Advance(1);
  EXPECT_FALSE(screen->IsViewLoaded());
  ExpectHomeState();
}

TEST_F(MainViewControllerTest, BackTellsTheDelegatesAndPostsTheNotification) {
  MainViewController& main = Main();
  auto a = PushShown<ScreenA>("一");
  auto b = PushShown<ScreenB>("二");
  auto shows = std::make_shared<ShowRecorder>();
  auto backs = std::make_shared<BackRecorder>(&main);
  main.ShowDelegate = shows;
  main.BackDelegate = backs;
  int posted = 0;
  // Counts each BackNofication post; the observer is registered through platform::Guard on the
  // recorder.
  platform::NotificationCenter::Default().AddObserver(platform::Guard(shows), "BackNofication",
                                                      [&posted](const platform::Notification&) { ++posted; });

  // Popping b: BackDelegate hears b while b is still on top, then ShowDelegate hears a as it comes
  // back.
  main.Back();
  EXPECT_EQ(backs->told, (std::vector<std::pair<platform::ViewController*, platform::ViewController*>>{{b.get(), b.get()}}));
  EXPECT_EQ(shows->shown, std::vector<platform::ViewController*>{a.get()});
  EXPECT_EQ(posted, 1);

  // Leaving the last child clears both delegates; neither hears of the home state.
  main.Back();
  EXPECT_EQ(backs->told.size(), 2u);
  EXPECT_EQ(shows->shown.size(), 1u);
  // BackDelegate is reset to null, and ShowDelegate, a weak reference, is left empty although the
  // recorder still lives.
  EXPECT_EQ(main.BackDelegate, nullptr);
  EXPECT_TRUE(main.ShowDelegate.expired());
  EXPECT_EQ(posted, 2);

  // At the home state Back restores it again and still posts.
  main.BackDelegate = backs;
  main.Back();
  EXPECT_EQ(backs->told.size(), 2u);
  EXPECT_EQ(posted, 3);
  ExpectHomeState();
}

TEST_F(MainViewControllerTest, BackWithTheLoginFlagSetEndsAtHomeWithTheFlagCleared) {
  MainViewController& main = Main();
  std::weak_ptr<ScreenA> a = PushShown<ScreenA>("一");
  std::weak_ptr<ScreenB> b = PushShown<ScreenB>("二");
  std::weak_ptr<ScreenC> login = PushShown<ScreenC>("登录");
  // With this flag set, Back goes all the way home rather than one level, and clears the flag.
  main.IsLoginViewNeedBackRootView = true;

  main.Back();
  VirtualClock().Advance(MainViewController::kTransitionSeconds);
  EXPECT_FALSE(main.IsLoginViewNeedBackRootView);
  ExpectHomeState();
  EXPECT_TRUE(a.expired() && b.expired() && login.expired());
  // Going home this way marks the home tab again.
  EXPECT_TRUE(main.TabMarker(1)->isVisibleTo(main.FBottonmenuView()));
}

TEST_F(MainViewControllerTest, AuditBackPopsWithoutTheLoginFlagOrTheNotification) {
  MainViewController& main = Main();
  auto a = PushShown<ScreenA>("一");
  PushShown<ScreenB>("登录");
  main.IsLoginViewNeedBackRootView = true;
  int posted = 0;
  platform::NotificationCenter::Default().AddObserver(platform::Guard(a), "BackNofication",
                                                      [&posted](const platform::Notification&) { ++posted; });
  // Unlike Back, AuditBack pops exactly one level, leaves the flag set and posts nothing.
  main.AuditBack();
  EXPECT_EQ(main.Depth(), 1);
  EXPECT_EQ(main.TopViewController(), a);
  EXPECT_EQ(main.FTextLabel()->Text(), "一");
  EXPECT_TRUE(main.IsLoginViewNeedBackRootView);
  EXPECT_EQ(posted, 0);
}

TEST_F(MainViewControllerTest, BackBindingViewPopsDownToTheNamedClass) {
  MainViewController& main = Main();
  auto a = PushShown<ScreenA>("绑定");
  std::weak_ptr<ScreenB> b = PushShown<ScreenB>("拍照");
  std::weak_ptr<ScreenC> c = PushShown<ScreenC>("确认");
  // Pops to the nearest ScreenA. Depth and title change at once, while the popped screens are only
  // released after the transition.
  main.BackBindingView<ScreenA>();
  EXPECT_EQ(main.Depth(), 1);
  EXPECT_EQ(main.TopViewController(), a);
  EXPECT_EQ(main.FTextLabel()->Text(), "绑定");
  VirtualClock().Advance(MainViewController::kTransitionSeconds);
  EXPECT_TRUE(b.expired() && c.expired());
  EXPECT_TRUE(a->View()->isVisibleTo(main.View()));
}

TEST_F(MainViewControllerTest, TabsReportMarkAndGoHome) {
  MainViewController& main = Main();
  // Installs a recording analytics sink so each tab's events can be compared.
  auto& analytics = platform::RecordingAnalytics::InstallNew();
  struct Case {
    int tag;
    QStringList events;
    int marked;  // the tab marked afterwards
    int depth;   // of the stack once the tab's screen is up
  };
  const Case cases[] = {
      {2, {"NewsInformationID"}, 1, 2},  // the news page over the screen that was up
      {3, {"QrCodesSharingID"}, 3, 2},
      {1, {}, 1, 0},
  };
  for (const Case& c : cases) {
    // Every case starts the same way: tab 1 marked, home, and one screen pushed.
    main.SetButtonStatusWithTag(1);
    main.BackRootView(false);
    PushShown<ScreenA>("一");
    // The tab bar is hidden under a child; the tabs are still the same buttons.
    main.SetTabBarFrame(false);
    // Events recorded before the tap are skipped by index, so each case compares only its own
    // tap's events.
    const auto before = analytics.Events().size();
    UserActions::Tap(main.TabButton(c.tag));
    VirtualClock().Advance(MainViewController::kPushDelaySeconds);
    EXPECT_EQ(analytics.Events().mid(before), c.events) << c.tag;
    EXPECT_TRUE(main.TabMarker(c.marked)->isVisibleTo(main.FBottonmenuView())) << c.tag;
    EXPECT_EQ(main.Depth(), c.depth) << c.tag;
  }
  // The share tab opened the share screen over the screen that was up.
  main.BackRootView(false);
  // Calls the share tab's handler directly rather than through a tap; the screen on top must then
  // be the share screen.
  main.AgencyServicesButtonDown(3);
  VirtualClock().Advance(MainViewController::kPushDelaySeconds);
  EXPECT_NE(dynamic_cast<ShareViewController*>(main.TopViewController().get()), nullptr);
}

TEST_F(MainViewControllerTest, ThePersonalCentreTabAsksALoggedOutUserToLogIn) {
  MainViewController& main = Main();
  auto& analytics = platform::RecordingAnalytics::InstallNew();
  PushShown<ScreenA>("一");
  // While logged out, the personal centre tab records its event and marks tab 4. It leaves a
  // one-deep stack with the login screen on top, and the login type set to go to the personal
  // centre afterwards.
  main.PersonalCenterButtonDown(4);
  EXPECT_EQ(analytics.Events(), QStringList{"IndividualCenterID"});
  EXPECT_TRUE(main.TabMarker(4)->isVisibleTo(main.FBottonmenuView()));
  VirtualClock().Advance(MainViewController::kPushDelaySeconds);
  EXPECT_EQ(main.Depth(), 1);
  EXPECT_NE(dynamic_cast<LoginViewController*>(main.TopViewController().get()), nullptr);
  EXPECT_FALSE(main.IsLoginViewNeedBackRootView);
  EXPECT_EQ(LoginProcessObject::GetLoginProcessObject()->FLoginViewType, LoginProcessObject::PersonalCenterAfterLogin);
}

TEST_F(MainViewControllerTest, TheHomeTabClosesAnOpenVerticalMenuFirst) {
  MainViewController& main = Main();
  QPointer<QWidget> menu;
  // Replaces the weather strip's menu loader with one that builds a plain view with a panel above
  // its top edge. The QPointer lets the test watch that view being deleted.
  WeatherView::SetVerticalMenuLoader([&menu](QWidget* mainView) {
    auto* view = new platform::View(mainView->rect(), mainView);
    auto* table = new platform::View(QRect(160, -190, 160, 190), view);
    view->show();
    menu = view;
    return WeatherView::VerticalMenu{view, table, {}};
  });
  main.FWeatherView()->ShowVerticalMenuView();
  VirtualClock().Advance(WeatherView::kMenuAnimationSeconds);
  ASSERT_TRUE(main.FWeatherView()->IsShowVerticalMenuViewBool);

  // The home tab first closes the open menu: the flag clears and the menu's view is deleted.
  UserActions::Tap(main.TabButton(1));
  VirtualClock().Advance(WeatherView::kMenuAnimationSeconds);
  testing_support::ProcessEvents();
  EXPECT_FALSE(main.FWeatherView()->IsShowVerticalMenuViewBool);
  EXPECT_TRUE(menu.isNull());
  // Clears the loader set above so it does not reach later tests.
  WeatherView::SetVerticalMenuLoader({});
}

TEST_F(MainViewControllerTest, TheLoadingOverlayCoversTheScreenUntilEnded) {
  MainViewController& main = Main();
  main.EndLoadingAnimation();  // none shown: harmless

  main.StartLoadingAnimationWithTitle("提示", "正在请求数据...");
  auto overlays = platform::LoadingOverlay::VisibleOverlays();
  ASSERT_EQ(overlays.size(), 1);
  EXPECT_EQ(overlays[0]->parentWidget(), main.View());
  EXPECT_EQ(platform::Tag(overlays[0]), MainViewController::kLoadingOverlayTag);
  EXPECT_EQ(overlays[0]->Title(), "提示");
  EXPECT_EQ(overlays[0]->Message(), "正在请求数据...");
  // With a title the spinner sits 88 points above the box's bottom; without one (the next call) it
  // sits 80 above.
  const int titledSpinnerY = overlays[0]->Spinner()->y();
  EXPECT_EQ(titledSpinnerY, overlays[0]->BoxFrame().height() - 88);

  main.StartLoadingAnimationWithTitle("", "正在加载数据...");
  overlays = platform::LoadingOverlay::VisibleOverlays();
  // A second start adds a second overlay rather than reusing the first.
  ASSERT_EQ(overlays.size(), 2);
  EXPECT_EQ(overlays[1]->Spinner()->y(), overlays[1]->BoxFrame().height() - 80);

  // One end takes away the first overlay found.
  QPointer<platform::LoadingOverlay> first = overlays[0];
  main.EndLoadingAnimation();
  testing_support::ProcessEvents();
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(platform::LoadingOverlay::VisibleOverlays().size(), 1);
  // VisibleOverlays stops listing an ended overlay at once; only the deletion of the first one
  // needed events processed.
  main.EndLoadingAnimation();
  EXPECT_TRUE(platform::LoadingOverlay::VisibleOverlays().isEmpty());
}

TEST_F(MainViewControllerTest, AShortMessageGoesAwayAfterItsSeconds) {
  MainViewController& main = Main();
  // The 2 is seconds: the message is up at 1.9 s and gone at 2.0 s. The hud holding it is deleted
  // half a second later, after an event pass.
  main.SetMessageErrorWarning("请输入正确的车牌号", 2);
  ASSERT_EQ(platform::Toast::VisibleMessages(), QStringList{"请输入正确的车牌号"});
  QPointer<platform::ProgressHud> hud = platform::ProgressHud::VisibleHuds().last();
  EXPECT_EQ(hud->parentWidget(), platform::Window::OverlayHost());
  VirtualClock().Advance(1.9);
  EXPECT_EQ(platform::Toast::VisibleMessages().size(), 1);
  VirtualClock().Advance(0.1);
  EXPECT_TRUE(platform::Toast::VisibleMessages().isEmpty());
  VirtualClock().Advance(0.5);
  testing_support::ProcessEvents();
  EXPECT_TRUE(hud.isNull());
}

TEST_F(MainViewControllerTest, PromptDialogsCloseWithTheirCloseButtonAndActByType) {
  MainViewController& main = Main();
  struct Case {
    int type;
    const char* nib;
  };
  const Case cases[] = {
      {BindingSuccessView, "BindingSuccessView_iPhone"},
      {WarningDialogBox, "WarningDialogBox_iPhone"},
      {LoginPromptView, "LoginPromptView_iPhone"},
      {InspectionSuccessView, "InspectionSuccessView_iPhone"},
      {EnvironmentalSuccessView, "EnvironmentalSuccessView_iPhone"},
      {PersonalInformationBindingSuccess, "PersonalInformationBindingSuccess_iPhone"},
  };
  for (const Case& c : cases) {
    // Each type is tried with both of its buttons, each time from a fresh start: home, login
    // process reset, and one asking screen pushed.
    for (int button : {PromptDialogView::kCloseButtonTag, PromptDialogView::kActButtonTag}) {
      SCOPED_TRACE(testing::Message() << "type " << c.type << " button " << button);
      main.BackRootView(false);
      LoginProcessObject::LoginProcessObjectdealloc();
      VirtualClock().Advance(1);
      auto asking = PushShown<ScreenA>("车辆绑定");

      main.SetPromptDialogBoxType(c.type);
      EXPECT_EQ(main.FcurrentTBoxType, c.type);
      // The QPointers let the test see both views deleted after the tap.
      QPointer<QWidget> shade = main.FShadowLayerView();
      QPointer<QWidget> dialog = main.FSuccessView();
      ASSERT_TRUE(shade && dialog);
      EXPECT_EQ(dialog->objectName(), c.nib);
      EXPECT_EQ(shade->parentWidget(), main.View());
      EXPECT_EQ(shade->geometry(), main.View()->rect());
      // The shade covers the whole view at 0.6 alpha and lies below the dialog in subview order;
      // the dialog is centred on the view.
      EXPECT_DOUBLE_EQ(platform::Alpha(shade), 0.6);
      EXPECT_EQ(dialog->parentWidget(), main.View());
      EXPECT_EQ(dialog->geometry().center(), main.View()->rect().center());
      EXPECT_GT(platform::Subviews(main.View()).indexOf(dialog), platform::Subviews(main.View()).indexOf(shade));

      UserActions::Tap(platform::ViewWithTag(dialog, button));
      VirtualClock().Advance(MainViewController::kTransitionSeconds);
      testing_support::ProcessEvents();
      EXPECT_TRUE(shade.isNull());
      EXPECT_TRUE(dialog.isNull());
      if (button == PromptDialogView::kCloseButtonTag) {
        EXPECT_EQ(main.TopViewController(), asking);  // closing only closes
      } else if (c.type == LoginPromptView) {
        // The login screen over the screen that asked; after the login the user comes back.
        EXPECT_EQ(main.Depth(), 2);
        EXPECT_NE(dynamic_cast<LoginViewController*>(main.TopViewController().get()), nullptr);
        EXPECT_EQ(LoginProcessObject::GetLoginProcessObject()->FLoginViewType, LoginProcessObject::BackToAskingScreen);
        EXPECT_FALSE(main.IsLoginViewNeedBackRootView);
      } else {
        // Every other type's act button takes the user home.
        ExpectHomeState();
      }
    }
  }
}

// Views waiting for an answer over a shade hold the keys as alerts do: nothing beneath hears one,
// Tab goes round their buttons, Return and Space press the one holding the keys, Escape refuses
// or closes; among two or more buttons the keys start on the refusing one. The field being typed
// in beneath gets the keys back after.
TEST_F(MainViewControllerTest, PanelsOverTheScreenHoldTheKeysAndGiveThemBack) {
  MainViewController& main = Main();
  QWidget* window = main.View()->window();
  // Holds the shade for the withdrawal tip; the tip's callback closes it.
  ShadeSheet sheet;
  enum Panel { Notice, Confirmation, Prompt, Withdrawal, Zoom, SampleStrip };
  // Shows the panel; its buttons close it as the screens' do.
  const auto show = [&](Panel panel) -> QWidget* {
    switch (panel) {
      case Notice:
      case Confirmation: {
        BusinessMessageView* box = BusinessMessageView::Show(QStringLiteral("您已预约该业务，请勿重复预约"), main.View());
        QPointer<BusinessMessageView> guard = box;
        // The buttons dismiss through a QPointer, so a press after the box has gone does nothing.
        for (platform::Button* button : {box->OkButton(), box->SecondButton()}) button->AddAction([guard] { if (guard) guard->Dismiss(); });
        // The confirmation differs from the notice only by its second button, and that moves where
        // the keys start.
        if (panel == Confirmation) box->ShowSecondButton();
        return box;
      }
      case Prompt:
        main.SetPromptDialogBoxType(BindingSuccessView);
        return main.FSuccessView();
      case Withdrawal:
        sheet.Show(new BackOfficeTip([&sheet](int) { sheet.Close(); }));
        return sheet.FTipView;
      case Zoom: {
        QImage photo(600, 400, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        main.LargerImage(photo);
        return main.FScrollView();
      }
      case SampleStrip: {
        // Static, so the image view outlives each call of show and the strip made from it.
        static platform::ImageView sample(platform::Image::WithImage(QImage(60, 40, QImage::Format_RGB32)));
        main.AddTapGestureRecognizer(&sample);
        return main.FScrollView();
      }
    }
    return nullptr;
  };
  struct Key {
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  };
  // The letter key checks that typing while a panel is up reaches neither the panel nor the field
  // beneath.
  const Key enter{Qt::Key_Return}, space{Qt::Key_Space}, escape{Qt::Key_Escape}, tab{Qt::Key_Tab},
      backtab{Qt::Key_Backtab, Qt::ShiftModifier}, letter{Qt::Key_X};
  // An empty keysStart means the keys should start on the panel itself, not on a button; an empty
  // answered means no button may be pressed.
  const struct {
    Panel panel;
    const char* keysStart;  // the name of the button the keys start on ("" for the panel itself)
    std::vector<Key> keys;
    const char* answered;  // the name of the button that answered ("" for none)
    bool closed;
  } cases[] = {
      {Notice, "确定", {enter}, "确定", true},
      {Notice, "确定", {letter, tab, letter, space}, "确定", true},
      {Notice, "确定", {escape}, "确定", true},
      {Confirmation, "取消", {enter}, "取消", true},
      {Confirmation, "取消", {space}, "取消", true},
      {Confirmation, "取消", {escape}, "取消", true},
      {Confirmation, "取消", {tab, letter, enter}, "确定", true},
      {Confirmation, "取消", {backtab, backtab, enter}, "取消", true},
      {Prompt, "关闭", {enter}, "关闭", true},
      {Prompt, "关闭", {escape}, "关闭", true},
      {Prompt, "关闭", {tab, enter}, "返回首页", true},
      {Withdrawal, "暂不撤销", {enter}, "暂不撤销", true},
      {Withdrawal, "暂不撤销", {escape}, "暂不撤销", true},
      {Withdrawal, "暂不撤销", {tab, enter}, "确定撤销", true},
      {Withdrawal, "暂不撤销", {backtab, space}, "×", true},
      {Zoom, "", {enter, tab, letter}, "", false},
      {Zoom, "", {escape}, "", true},
      {SampleStrip, "CloseImageButton", {escape}, "CloseImageButton", true},
      {SampleStrip, "CloseImageButton", {tab, letter, enter}, "CloseImageButton", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "panel " << c.panel << ", " << c.keys.size() << " keys, the first " << c.keys.front().key);
    main.BackRootView(false);
    VirtualClock().Advance(1);
    auto asking = PushShown<ScreenA>("车辆绑定");
    // The field is typed into before the panel opens. Once the panel closes, it must have the keys
    // back and still hold its text.
    QPointer<platform::TextField> field = new platform::TextField(QRect(20, 20, 200, 30), asking->View());
    field->show();
    testing_support::TapInWindow(field);
    UserActions::TypeOnKeyboard(window, "A");
    ASSERT_EQ(field->Text(), "A");

    QPointer<QWidget> panel = show(c.panel);
    ASSERT_TRUE(panel);
    // A button's name: its title, else (a picture) its object name.
    const auto name = [](const platform::Button* button) { return button->Title().isEmpty() ? button->objectName() : button->Title(); };
    QStringList answered;
    // Each of the panel's buttons also records its name when pressed; a case expects exactly one
    // name or none.
    for (platform::Button* button : testing_support::FindViews<platform::Button>(panel))
      button->AddAction([&answered, name = name(button)] { answered << name; });
    // The widget holding the keys right after the panel appears shows where the keys start.
    auto* start = dynamic_cast<platform::Button*>(window->focusWidget());
    EXPECT_EQ(start ? name(start) : QString(), QString::fromUtf8(c.keysStart));
    if (!*c.keysStart) EXPECT_EQ(window->focusWidget(), panel.data());

    for (const Key& key : c.keys) UserActions::PressOnKeyboard(window, key.key, key.modifiers);
    testing_support::ProcessEvents();

    EXPECT_EQ(answered, *c.answered ? QStringList{QString::fromUtf8(c.answered)} : QStringList());
    // A panel counts as closed once it is deleted or hidden.
    EXPECT_EQ(panel.isNull() || !panel->isVisible(), c.closed);
    // The zoom case leaves the layer open, so it is closed directly before the next case.
    if (!c.closed) main.CloseImageView();
    if (!field || main.TopViewController() != asking) continue;  // 返回首页 left the screen
    EXPECT_EQ(field->Text(), "A");
    EXPECT_TRUE(field->IsFirstResponder());
    UserActions::TypeOnKeyboard(window, "7");
    EXPECT_EQ(field->Text(), "A7") << "the keys did not come back to the field";
    field->ResignFirstResponder();
  }
}

// The login prompt shows once, however often it is asked for while it shows; Escape puts it away.
TEST_F(MainViewControllerTest, TheLoginPromptShowsOnceWhileItShows) {
  MainViewController& main = Main();
  PushShown<ScreenA>("新闻详情");
  const auto prompts = [&main] {
    int shown = 0;
    for (auto* dialog : testing_support::FindViews<PromptDialogView>(main.View())) shown += dialog->isVisible() ? 1 : 0;
    return shown;
  };
  // Asked three times while it shows, the login prompt still appears only once.
  for (int asked = 0; asked < 3; ++asked) main.SetPromptDialogBoxType(LoginPromptView);
  testing_support::ProcessEvents();
  EXPECT_EQ(prompts(), 1);
  UserActions::PressOnKeyboard(main.View()->window(), Qt::Key_Escape);
  testing_support::ProcessEvents();
  EXPECT_EQ(prompts(), 0);
  const QWidget* shade = main.FShadowLayerView();
  EXPECT_TRUE(!shade || !shade->isVisible());
}

TEST_F(MainViewControllerTest, APromptOfAnUnknownTypeShowsNothing) {
  MainViewController& main = Main();
  const auto before = platform::Subviews(main.View()).size();
  // 6 is not one of the known types: nothing is added, and no dialog is kept.
  main.SetPromptDialogBoxType(6);
  EXPECT_EQ(platform::Subviews(main.View()).size(), before);
  EXPECT_EQ(main.FSuccessView(), nullptr);
}

TEST_F(MainViewControllerTest, AnEnlargedImageClosesOnATapAndCanBeEnlargedAgain) {
  MainViewController& main = Main();
  QImage photo(1200, 800, QImage::Format_RGB32);
  photo.fill(Qt::darkCyan);
  platform::ImageView callersView(platform::Image::WithImage(photo));

  // Two rounds show that the layer is built again after closing and that the caller's image view
  // keeps its image.
  for (int round = 0; round < 2; ++round) {
    main.LargerImage(callersView.GetImage().Pixels());
    QPointer<platform::ScrollView> layer = main.FScrollView();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->parentWidget(), main.View());
    EXPECT_EQ(layer->size(), platform::Device::ScreenSize());
    // Black at half opacity (alpha 128) behind the photo.
    EXPECT_EQ(platform::BackgroundColor(layer), QColor(0, 0, 0, 128));
    auto* zoom = FindDescendant<ZoozScrollView>(layer);
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->size(), platform::Device::ScreenSize());
    EXPECT_EQ(zoom->FImage(), photo);
    EXPECT_TRUE(zoom->photoImageView()->HasImage());

    UserActions::Tap(zoom);
    testing_support::ProcessEvents();
    EXPECT_TRUE(layer.isNull());
    EXPECT_TRUE(callersView.HasImage());
  }
}

TEST_F(MainViewControllerTest, TheSampleStripClosesOnlyWithItsCloseButton) {
  MainViewController& main = Main();
  QImage sample(600, 400, QImage::Format_RGB32);
  sample.fill(Qt::gray);
  platform::ImageView samplePhoto(platform::Image::WithImage(sample, 1, "行驶证样本"));
  main.AddTapGestureRecognizer(&samplePhoto);

  QPointer<platform::ScrollView> layer = main.FScrollView();
  ASSERT_TRUE(layer);
  auto* strip = platform::ViewWithTag<platform::ImageView>(layer, MainViewController::kSampleStripTag);
  ASSERT_NE(strip, nullptr);
  // Centred on a 568-point-high screen: (568 - 220) / 2 = 174 points from the top, full 320-point
  // width.
  EXPECT_EQ(strip->geometry(), QRect(0, (568 - 220) / 2, 320, 220));
  EXPECT_EQ(strip->ImageName(), "行驶证样本");
  EXPECT_EQ(strip->GetContentMode(), platform::ContentMode::ScaleAspectFit);
  auto* close = layer->findChild<platform::Button*>("CloseImageButton");
  ASSERT_NE(close, nullptr);
  // The close button sits 40 points above the strip and 10 points in from the right edge: 320 - 10
  // - 40 = 270.
  EXPECT_EQ(close->geometry(), QRect(270, strip->y() - 40, 40, 40));
  EXPECT_EQ(close->BackgroundImage().Name(), "close");
  EXPECT_FALSE(close->BackgroundImage().IsNull());

  // Taps on the strip and on the backdrop leave the layer up; only the close button removes it.
  UserActions::Tap(strip);
  UserActions::Tap(layer, QPoint(10, 10));
  testing_support::ProcessEvents();
  ASSERT_FALSE(layer.isNull());
  UserActions::Tap(close);
  testing_support::ProcessEvents();
  EXPECT_TRUE(layer.isNull());
  EXPECT_TRUE(samplePhoto.HasImage());
}

TEST_F(MainViewControllerTest, TheUnreadBadgeCountsOnlyTheLoggedInAccountsUnreadMessages) {
  MainViewController& main = Main();
  auto insert = [](const QString& account, int isRead) {
    ASSERT_TRUE(NewPushMessageTableObject::InsertIntoNewPushMessageTable(
        {{"AccountNumber", account}, {"Title", "预约"}, {"Content", "预约成功"}, {"CreateTime", "2026-12-12 09:00"}, {"IsRead", isRead}}));
  };
  // The first account has three unread messages and one read; the second has two unread.
  for (int i = 0; i < 3; ++i) insert("13800138000", 0);
  insert("13800138000", 1);
  insert("13900139000", 0);
  insert("13900139000", 0);

  platform::BadgeView* badge = main.FBadgeView();
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->parentWidget(), main.FInformationInquiryUIImageView());
  struct Case {
    const char* account;  // nullptr: nobody logged in
    bool loggedIn;
    QString text;
    bool shown;
  };
  // Read messages and other accounts' messages are not counted. An account with no messages, a
  // logged-out record and no record at all all hide the badge.
  const Case cases[] = {
      {"13800138000", true, "3", true},
      {"13900139000", true, "2", true},
      {"13700137000", true, "0", false},
      {"13800138000", false, "0", false},
      {nullptr, false, "0", false},
  };
  for (const Case& c : cases) {
    // Cleared before every case so an earlier case's login does not carry over.
    app_->FUserInformationObject.reset();
    if (c.account) {
      LogIn(c.account);
      // A record with IsLogin false counts as nobody logged in.
      app_->FUserInformationObject->IsLogin = c.loggedIn;
    }
    main.SetUnreadBadge();
    EXPECT_EQ(badge->isVisibleTo(main.FInformationInquiryUIImageView()), c.shown) << (c.account ? c.account : "nobody");
    if (c.shown) {
      EXPECT_EQ(badge->Text(), c.text);
    }
  }
}

TEST_F(MainViewControllerTest, ExitEndsTheProcessAfterTheTwoSecondAnimation) {
  MainViewController& main = Main();
  auto& system = platform::RecordingSystem::InstallNew();
  // Exit runs a two-second shrinking animation. At 1.9 s no exit yet and the view is narrower than
  // 320; at 2.0 s exit code 0 and the view is 0×0.
  main.ExitApp();
  VirtualClock().Advance(1.9);
  EXPECT_TRUE(system.ExitCodes().isEmpty());
  EXPECT_LT(main.View()->width(), 320);
  VirtualClock().Advance(0.1);
  EXPECT_EQ(system.ExitCodes(), QList<int>{0});
  EXPECT_EQ(main.View()->size(), QSize(0, 0));
}

TEST_F(MainViewControllerTest, TheWeatherStripShowsTheStandInsWeather) {
  MainViewController& main = Main();
  auto* weather = dynamic_cast<WeatherView*>(main.FWeatherView());
  ASSERT_NE(weather, nullptr);
  // Waits for both weather replies: the temperature and the index come from the two paths counted
  // below, one request each.
  ASSERT_TRUE(RunUntil([&] {
    return weather->FTempLabel()->Text() == "-3℃~8℃" && weather->FIndexLabel()->Text() == "较适宜洗车";
  }));
  EXPECT_EQ(weather->FWeatherImageView()->ImageName(), "晴.png");
  EXPECT_FALSE(weather->FWeatherImageView()->GetImage().IsNull());
  EXPECT_EQ(standIn_->RequestsTo("/data/cityinfo/101010100.html").size(), 1u);
  EXPECT_EQ(standIn_->RequestsTo("/data/zs/101010100.html").size(), 1u);

  // Back to the home state asks again.
  PushShown<ScreenA>("一");
  main.Back();
  // Only the index path is counted for the second round of requests.
  ASSERT_TRUE(RunUntil([&] { return standIn_->RequestsTo("/data/zs/101010100.html").size() == 2u; }));
}

TEST_F(MainViewControllerTest, MessagesAPushAnnouncedBeforeTheScreenWasUpAreFetchedWhenItLoads) {
  // The office's address, as the start sequence would have configured it.
  const auto addresses = BaseURLObject::Current();
  // A null shared_ptr with a deleter puts the saved base URL back when the test ends, even when an
  // ASSERT returns early.
  const std::shared_ptr<void> restore(nullptr, [addresses, saved = addresses->FBaseURLString()](void*) {
    addresses->setFBaseURLString(saved);
  });
  addresses->setFBaseURLString(standIn_->BaseUrl());
  LogIn("13800138000");
  // Marks messages as announced before the main screen exists. Loading the screen should fetch
  // them and clear this flag.
  app_->FMessageHandleObject->FIsNeedLoadMessage = true;
  Main();
  EXPECT_TRUE(app_->FMessageHandleObject->FIsGetIntoMainView);
  ASSERT_TRUE(RunUntil([&] { return !app_->FMessageHandleObject->FIsNeedLoadMessage; }));
  const auto requests = standIn_->RequestsTo("/api/MessageOfUserApi/GetMessages");
  // The messages are fetched exactly once.
  ASSERT_EQ(requests.size(), 1u);
  // The fetched messages reach the badge.
  EXPECT_TRUE(Main().FBadgeView()->isVisibleTo(Main().FInformationInquiryUIImageView()));
  // The badge shows the count from the fetched messages.
  EXPECT_EQ(Main().FBadgeView()->Text(), "2");
}

}  // namespace

namespace {

// A child screen that writes its appear and disappear hooks into a shared log.
class HookedScreen : public TitledScreen {
 public:
  // Keeps TitledScreen's null title, so the screen sets no title. The log belongs to the test and
  // must outlive the screen.
  HookedScreen(QString name, QStringList* log) : name_(std::move(name)), log_(log) {}
  void viewDidLoad() override { Note("didLoad"); }
  void viewWillAppear(bool) override { Note("willAppear"); }
  void viewDidAppear(bool) override { Note("didAppear"); }
  void viewWillDisappear(bool) override { Note("willDisappear"); }
  void viewDidDisappear(bool) override { Note("didDisappear"); }

 private:
  void Note(const char* hook) { log_->append(name_ + " " + QString::fromLatin1(hook)); }
  QString name_;
  QStringList* log_;
};
// Distinct classes for the same reason as Screen<N>: the top's class may not be pushed again.
template <int N>
class Hooked : public HookedScreen {
 public:
  using HookedScreen::HookedScreen;
};

}  // namespace

TEST_F(MainViewControllerTest, ShownAndHiddenChildrenHearTheirAppearHooksInThePhonesOrder) {
  MainViewController& main = Main();
  QStringList log;
  auto push = [&](std::shared_ptr<platform::ViewController> screen) {
    main.PushViewController(screen);
    VirtualClock().Advance(MainViewController::kPushDelaySeconds);
  };

  push(std::make_shared<Hooked<1>>("A", &log));
  EXPECT_EQ(log, QStringList({"A didLoad", "A willAppear", "A didAppear"}));

  log.clear();
  push(std::make_shared<Hooked<2>>("B", &log));
  // The new screen loads first. Then both will-hooks run, the old screen's before the new one's,
  // and then both did-hooks.
  EXPECT_EQ(log, QStringList({"B didLoad", "A willDisappear", "B willAppear", "A didDisappear", "B didAppear"}));

  log.clear();
  main.Back();
  EXPECT_EQ(log, QStringList({"B willDisappear", "A willAppear", "B didDisappear", "A didAppear"}));

  // Back to the root: only the screen that was seen goes; the home menu comes back.
  push(std::make_shared<Hooked<3>>("C", &log));
  log.clear();
  main.BackRootView(false);
  // Only C hears hooks; the home menu is not a child screen and logs nothing.
  EXPECT_EQ(log, QStringList({"C willDisappear", "C didDisappear"}));

  // A screen popped before its push delay ended was never seen: it hears nothing.
  push(std::make_shared<Hooked<1>>("D", &log));
  log.clear();
  // E is pushed and popped within its delay: it hears no hook, and D, still on top, hears nothing
  // either.
  main.PushViewController(std::make_shared<Hooked<2>>("E", &log));
  main.Back();
  VirtualClock().Advance(MainViewController::kPushDelaySeconds);
  EXPECT_EQ(log, QStringList());

  // A tab going home hides the screen that was up.
  main.SetTabBarFrame(false);
  // Tab 1 from a child goes home, so D, the screen that was up, disappears.
  UserActions::Tap(main.TabButton(1));
  VirtualClock().Advance(MainViewController::kPushDelaySeconds);
  EXPECT_EQ(log, QStringList({"D willDisappear", "D didDisappear"}));

  // BackBindingView shows the screen it stops at.
  push(std::make_shared<Hooked<1>>("F", &log));
  push(std::make_shared<Hooked<2>>("G", &log));
  push(std::make_shared<Hooked<3>>("H", &log));
  log.clear();
  // H and G are popped, but only H, the one seen, gets disappear hooks; F, where the pop stops,
  // gets appear hooks.
  main.BackBindingView<Hooked<1>>();
  EXPECT_EQ(log, QStringList({"H willDisappear", "F willAppear", "H didDisappear", "F didAppear"}));
}

TEST_F(MainViewControllerTest, AScreenThatSaysItIsAnotherScreenStacksOnASameClassTop) {
  // Same class, different step: both show; the same step twice stacks once.
  class Step : public TitledScreen {
   public:
    explicit Step(int step) : step_(step) {}
    // Overrides the same-screen test: equal steps count as the same screen, so only the repeated
    // step 2 is dropped.
    bool IsSameScreenAs(const platform::ViewController& other) const override {
      auto* step = dynamic_cast<const Step*>(&other);
      return step && step->step_ == step_;
    }

   private:
    int step_;
  };
  MainViewController& main = Main();
  main.PushViewController(std::make_shared<Step>(1));
  VirtualClock().Advance(MainViewController::kPushDelaySeconds);
  main.PushViewController(std::make_shared<Step>(2));
  main.PushViewController(std::make_shared<Step>(2));
  VirtualClock().Advance(MainViewController::kPushDelaySeconds);
  // Step 1 plus one step 2: depth 2.
  EXPECT_EQ(main.Depth(), 2);
}
