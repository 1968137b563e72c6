#include <gtest/gtest.h>

#include <QPointer>
#include <optional>

#include "account/licence/DriverDataModel.h"
#include "account/licence/DriverDataProcessingObject.h"
#include "account/licence/DriverExamineSuccessViewController.h"
#include "account/binding/JumpOperationObject.h"
#include "account/binding/JumpOperationObjectPromptView.h"
#include "account/login/LoginProcessObject.h"
#include "account/login/LoginViewController.h"
#include "account/personal/MyMessageDataProcessingObject.h"
#include "account/login/RegisterMainViewController.h"
#include "news/FeedbackViewController.h"
#include "news/ShowWebContentViewController.h"
#include "news/WeatherView.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadingOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "shell/PromptDialogView.h"
#include "shell/ShareViewController.h"
#include "app/AppAssembly.h"
#include "menus/BindingGateRouting.h"
#include "menus/VerticalMenuView.h"
#include "store/DriverinformationTableObject.h"
#include "tests/support/DropDownList.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/ScreenCheck.h"

using platform::UserActions;
using testing_support::RunUntil;

namespace {

// Records what the menu asks of the real-name gate.
struct GateRecord {
  // Each run stores its boolean argument as 1 or 0, in call order; an empty list means the gate
  // was never run.
  QList<int> runs;  // isInPersonalView of each run (1 or 0)
  QStringList prompts;
};

class VerticalMenuTest : public testing_support::MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    // The lambdas capture a copy of the shared pointer, so they write into the same record the
    // test reads through record_ and keep it alive for as long as the gate holds them.
    auto record = record_;
    // The gate takes three callables in order: a run that receives whether the personal view is
    // meant, a prompt that receives the message, and a third that does nothing here.
    BindingGateRouting::SetGate({[record](bool inPersonal) { record->runs.append(inPersonal); },
                                 [record](const QString& message) { record->prompts.append(message); }, [] {}});
  }
  void TearDown() override {
    // Screens the menus opened finish their requests in this app, not in the next test's.
    RunUntil([this] { return Idle(); }, 30);
    // Clearing the gate last, after the wait, lets any late answer still reach the recording
    // lambdas rather than a gate from another test.
    BindingGateRouting::SetGate({});
    MainScreenTest::TearDown();
  }

  // Returns nullptr if the main screen's weather view is not a WeatherView, so callers that
  // dereference it rely on the main screen's layout.
  WeatherView* Strip() { return dynamic_cast<WeatherView*>(Main().FWeatherView()); }
  // Opening goes through the expand button, the same path a citizen takes; the result is nullptr
  // when the strip holds no menu view after settling.
  VerticalMenuView* OpenMenu() {
    UserActions::Tap(Strip()->FExpandButton());
    Settle();
    return dynamic_cast<VerticalMenuView*>(Strip()->FVerticalMenuView());
  }
  // IDs come out in the menu's own row order, which is the order the table shows them.
  QList<int> RowIDs(VerticalMenuView* menu) {
    QList<int> ids;
    for (const QVariantMap& row : menu->FButtonConfigArray()) ids.append(row.value("ID").toInt());
    return ids;
  }
  bool Idle() { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); }
  // A row is found by its ID, not its position, because the rows present depend on login state;
  // for example, ID 5 is row 4 logged out but row 2 logged in.
  void TapRow(VerticalMenuView* menu, int id) {
    const int row = RowIDs(menu).indexOf(id);
    ASSERT_GE(row, 0) << id;
    testing_support::TapRowWhereItShows(menu->FButtonTableView(), row);
  }

  // Created fresh for each test object, so runs and prompts never carry over between tests.
  std::shared_ptr<GateRecord> record_ = std::make_shared<GateRecord>();
};

// Each row is 38 high, so the table's height follows the row count: 7 × 38 = 266 logged out and 4
// × 38 = 152 logged in.
TEST_F(VerticalMenuTest, ShowsEveryRowLoggedOutAndTheMarkedRowsLoggedIn) {
  VerticalMenuView* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(Strip()->IsShowVerticalMenuViewBool);
  EXPECT_EQ(RowIDs(menu), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
  platform::TableView* table = menu->FButtonTableView();
  // Laid out above the menu by its own height, then slid down into view.
  EXPECT_EQ(table->geometry(), QRect(menu->width() - table->width(), 0, table->width(), 7 * 38));
  auto* cell = table->CellForRow({0, 2});
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(platform::ViewWithTag<platform::Label>(cell, 2)->Text(), QStringLiteral("注册"));
  EXPECT_EQ(platform::ViewWithTag<platform::ImageView>(cell, 1)->ImageName(), QStringLiteral("vm_register"));
  testing_support::ExpectEveryRowShownWhole(table, table);
  testing_support::WriteScreenshot(QStringLiteral("vertical-menu"));

  // A tap on the uncovered area below the table closes the menu and removes it from the strip
  // entirely, not just hides it.
  UserActions::Tap(menu->findChild<QWidget*>(QStringLiteral("HiddenVerticalNavigation")), QPoint(20, 300));
  Settle();
  EXPECT_FALSE(Strip()->IsShowVerticalMenuViewBool);
  EXPECT_EQ(Strip()->FVerticalMenuView(), nullptr);

  ASSERT_TRUE(LogIn());
  menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  // Logging in drops rows 3, 4 and 7 while keeping the order of the rest.
  EXPECT_EQ(RowIDs(menu), (QList<int>{1, 2, 5, 6}));
  EXPECT_EQ(menu->FButtonTableView()->height(), 4 * 38);
  testing_support::ExpectEveryRowShownWhole(menu->FButtonTableView(), menu->FButtonTableView());
}

// Each case starts from the root view with a newly opened menu, so a screen opened by the previous
// case cannot be mistaken for this one's.
TEST_F(VerticalMenuTest, PlainRowsOpenTheirScreenAndCloseTheMenu) {
  const struct {
    int id;
    std::function<bool(const std::shared_ptr<platform::ViewController>&)> opened;
  } cases[] = {
      {VerticalMenuView::Register, [](auto top) { return std::dynamic_pointer_cast<RegisterMainViewController>(top) != nullptr; }},
      {VerticalMenuView::PasswordRecovery,
       [](auto top) {
         // The password-recovery row reuses the web content screen; type 6 is what distinguishes
         // it from other uses of that screen.
         auto page = std::dynamic_pointer_cast<ShowWebContentViewController>(top);
         return page && page->FTypeInteger == 6;
       }},
      {VerticalMenuView::Feedback, [](auto top) { return std::dynamic_pointer_cast<FeedbackViewController>(top) != nullptr; }},
      {VerticalMenuView::Share, [](auto top) { return testing_support::IsScreen(top, QStringLiteral("ShareViewController")); }},
      {VerticalMenuView::Login,
       [](auto top) {
         // The login row must also leave the login process set to return to the asking screen, not
         // merely show the login page.
         return std::dynamic_pointer_cast<LoginViewController>(top) &&
                LoginProcessObject::GetLoginProcessObject()->FLoginViewType == LoginProcessObject::BackToAskingScreen;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Main().BackRootView(false);
    Settle();
    VerticalMenuView* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    TapRow(menu, c.id);
    Settle();
    EXPECT_TRUE(c.opened(Main().TopViewController()));
    EXPECT_FALSE(Strip()->IsShowVerticalMenuViewBool);
  }
  // Opening the login page from the menu does not mark the main screen to go back to root after
  // login.
  EXPECT_FALSE(Main().IsLoginViewNeedBackRootView);
}

// A finger put on one row and slid onto another is no choice: the menu stays open and asks
// nothing; a tap then still chooses.
TEST_F(VerticalMenuTest, ASlideFromOneRowToAnotherChoosesNeither) {
  // Installed before the drag so that any event the slide logged would show up.
  auto& analytics = platform::RecordingAnalytics::InstallNew();
  VerticalMenuView* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  QWidget* window = menu->window();
  // Centres are taken in window coordinates because the drag and tap below are sent to the window,
  // not to the table.
  const auto centre = [&](int id) {
    platform::TableViewCell* cell = menu->FButtonTableView()->CellForRow({0, static_cast<int>(RowIDs(menu).indexOf(id))});
    return cell->mapTo(window, cell->rect().center());
  };
  UserActions::Drag(window, centre(VerticalMenuView::MyVehicles), centre(VerticalMenuView::Feedback), 8, 16);
  Settle();
  // Depth 0, no success view and no analytics event together show that neither the starting row
  // nor the ending row was acted on.
  EXPECT_EQ(Main().Depth(), 0);
  EXPECT_TRUE(Strip()->IsShowVerticalMenuViewBool);
  EXPECT_EQ(Main().FSuccessView(), nullptr);
  EXPECT_TRUE(analytics.Events().isEmpty());

  UserActions::Tap(window, centre(VerticalMenuView::Feedback));
  Settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<FeedbackViewController>(Main().TopViewController()));
}

// IDs 1 and 2 are the vehicle and licence rows; logged out, each shows the login prompt view
// instead of a screen and closes the menu.
TEST_F(VerticalMenuTest, BindingRowsLoggedOutAskForTheLoginAndClose) {
  auto& analytics = platform::RecordingAnalytics::InstallNew();
  for (int id : {1, 2}) {
    // Closing any view from the previous pass keeps the second tap from landing on a prompt that
    // is still open.
    Main().CloseView();
    VerticalMenuView* menu = OpenMenu();
    TapRow(menu, id);
    Settle();
    EXPECT_EQ(Main().FcurrentTBoxType, LoginPromptView);
    EXPECT_NE(Main().FSuccessView(), nullptr);
    EXPECT_FALSE(Strip()->IsShowVerticalMenuViewBool);
  }
  // One event per tap, named after the row tapped, in tap order: ID 1 logs the vehicle event and
  // ID 2 logs the licence event.
  EXPECT_EQ(analytics.Events(), (QStringList{"HomePageMyVehicleID", "HomePageDrivingLicenceID"}));
}

TEST_F(VerticalMenuTest, TheLicenceRowOpensTheApprovedLicenceOfAnApprovedUser) {
  ASSERT_TRUE(LogIn());
  VerticalMenuView* menu = OpenMenu();
  TapRow(menu, VerticalMenuView::MyDriverLicence);
  // The menu remembers which row started the pending work: ID 2 for the licence.
  EXPECT_EQ(menu->FID(), 2);
  // Open while the two syncs run.
  EXPECT_TRUE(Strip()->IsShowVerticalMenuViewBool);
  ASSERT_TRUE(RunUntil([&] { return Main().Depth() == 1 && Idle(); }));
  Settle();
  // The approved licence's page shows the row the sync stored.
  auto approved = Top<DriverExamineSuccessViewController>();
  ASSERT_TRUE(approved);
  EXPECT_EQ(approved->InfoDict.value("Isbound").toInt(), 3);
  EXPECT_EQ(approved->InfoDict.value("AccountNumber").toString(), QStringLiteral("13800138000"));
  // The page's data must be exactly the first stored row for the logged-in account, not a separate
  // copy from the answer.
  EXPECT_EQ(approved->InfoDict, DriverinformationTableObject::SelectFromDriverinformationTableWithID("13800138000").value(0));
  EXPECT_FALSE(Strip()->IsShowVerticalMenuViewBool);
  // An approved licence routes straight through without running the real-name gate.
  EXPECT_TRUE(record_->runs.isEmpty());
}

// The stand-in's approved licence is synced first; then the office answers the menu's licence
// sync with another state.
TEST_F(VerticalMenuTest, TheLicenceRowFollowsTheStateTheSyncBrings) {
  // Builds a successful answer carrying only the binding state ID, which the sync stores as
  // Isbound.
  const auto state = [](int id) {
    return platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"DriverState", QVariantMap{{"BindingStateId", id}}}});
  };
  const QString waiting = QString::fromUtf8(BindingGateRouting::kLicenceUnderExaminationMessage);
  struct Case {
    const char* name;
    std::optional<platform::SimResponse> answer;  // none: the stand-in's own
    const char* screen;                           // nullptr: nothing opens
    bool menuStays;
    QString prompt;
    int isbound;
  };
  // The stored row goes with the last case, so it comes last.
  const Case cases[] = {
      {"approved", std::nullopt, "DriverExamineSuccessViewController", false, {}, 3},
      {"rejected", state(2), "DriverExamineMessageViewController", false, {}, 2},
      {"a state the menu does not know", state(7), nullptr, false, {}, 7},
      {"under examination", state(1), nullptr, true, waiting, 1},
      {"no licence", platform::SimResponse::Json(QVariantMap{{"IsSuccess", false}, {"Message", "未绑定驾驶证"}, {"ErrorCode", "004"}}),
       "DriverBindingInfoViewController", false, {}, 0},
  };
  ASSERT_TRUE(LogIn());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Main().BackRootView(false);
    if (Strip()->IsShowVerticalMenuViewBool) Strip()->ShowVerticalMenuView();
    Settle();
    record_->prompts.clear();
    if (c.answer) StandIn().Override(QStringLiteral("/api/DriverApi/GetDriver"), *c.answer);
    // The count before the tap lets the wait below need exactly one new request, so an answer from
    // an earlier case cannot satisfy it.
    const auto asked = StandIn().RequestsTo(QStringLiteral("/api/DriverApi/GetDriver")).size();
    TapRow(OpenMenu(), VerticalMenuView::MyDriverLicence);
    ASSERT_TRUE(RunUntil([&] { return StandIn().RequestsTo(QStringLiteral("/api/DriverApi/GetDriver")).size() == asked + 1 && Idle(); }));
    Settle();
    // The stored state follows the answer even when the menu cannot route it, as with state 7.
    EXPECT_EQ(DriverDataModel::ShareDriverDataModel()->Isbound, c.isbound);
    if (c.screen) {
      EXPECT_TRUE(testing_support::IsScreen(Main().TopViewController(), QString::fromLatin1(c.screen)));
    } else {
      EXPECT_EQ(Main().Depth(), 0);
    }
    EXPECT_EQ(Strip()->IsShowVerticalMenuViewBool, c.menuStays);
    // Only the under-examination case prompts, once, with the waiting message; every other case
    // must leave the prompt list empty.
    EXPECT_EQ(record_->prompts, c.prompt.isEmpty() ? QStringList{} : QStringList{c.prompt});
    // Lets this case's leftover requests finish before the next case counts requests.
    RunUntil([this] { return Idle(); });
  }
}

// The real gate: the waiting prompt is on screen over the open menu.
TEST_F(VerticalMenuTest, ALicenceUnderExaminationShowsTheWaitingPromptOverTheOpenMenu) {
  // Installs the app's own gate, so the prompt comes from JumpOperationObject instead of the
  // recording lambdas.
  AssembleApp();
  ASSERT_TRUE(LogIn());
  // The approved licence first, then the office examines a new one.
  TapRow(OpenMenu(), VerticalMenuView::MyDriverLicence);
  ASSERT_TRUE(RunUntil([&] { return Main().Depth() == 1 && Idle(); }));
  // Going back to root removes the approved page, so the second tap starts from depth 0 with the
  // menu closed.
  Main().BackRootView(false);
  Settle();
  StandIn().Override(QStringLiteral("/api/DriverApi/GetDriver"),
                     platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"DriverState", QVariantMap{{"BindingStateId", 1}}}}));
  TapRow(OpenMenu(), VerticalMenuView::MyDriverLicence);
  // Waits for the prompt view itself to exist, since routing to the gate opens no screen that a
  // depth check could detect.
  ASSERT_TRUE(RunUntil([&] { return JumpOperationObject::GetJumpOperationObject()->FPromptView && Idle(); }));
  Settle();
  // Still there once the menu has settled.
  QWidget* prompt = JumpOperationObject::GetJumpOperationObject()->FPromptView;
  ASSERT_NE(prompt, nullptr);
  EXPECT_TRUE(prompt->isVisible());
  // The label shows the gate's message after four leading spaces.
  EXPECT_EQ(platform::ViewWithTag<platform::Label>(prompt, JumpOperationObjectPromptView::kMessageLabelTag)->Text(),
            QStringLiteral("    ") + QString::fromUtf8(BindingGateRouting::kLicenceUnderExaminationMessage));
  EXPECT_TRUE(Strip()->IsShowVerticalMenuViewBool);
  EXPECT_EQ(Main().Depth(), 0);
  testing_support::WriteScreenshot(QStringLiteral("vertical-menu-licence-waiting"));
}

TEST_F(VerticalMenuTest, TheVehicleRowOpensTheListOfAnApprovedUser) {
  ASSERT_TRUE(LogIn());
  TapRow(OpenMenu(), VerticalMenuView::MyVehicles);
  ASSERT_TRUE(RunUntil([&] { return Main().Depth() == 1 && Idle(); }));
  Settle();
  EXPECT_TRUE(testing_support::IsScreen(Main().TopViewController(), QStringLiteral("MineVehicleViewController")));
  EXPECT_FALSE(Strip()->IsShowVerticalMenuViewBool);
}

// This account has no personal information, so the vehicle row runs the gate with inPersonal false
// and opens nothing.
TEST_F(VerticalMenuTest, AUserWithoutPersonalInformationMeetsTheGateAndTheMenuStays) {
  ASSERT_TRUE(LogIn(QStringLiteral("13900139000"), QStringLiteral("654321")));
  TapRow(OpenMenu(), VerticalMenuView::MyVehicles);
  ASSERT_TRUE(RunUntil([&] { return !record_->runs.isEmpty() && Idle(); }));
  Settle();
  EXPECT_EQ(record_->runs, QList<int>{0});
  EXPECT_EQ(User().RealNameExamine, 0);
  EXPECT_EQ(Main().Depth(), 0);
  EXPECT_TRUE(Strip()->IsShowVerticalMenuViewBool);
}

// Compares what the singleton getters return before and after the close to tell whether the
// objects were released.
TEST_F(VerticalMenuTest, ClosingReleasesTheProcessingObjectsAtOnceWhenLoggedIn) {
  OpenMenu();
  auto driver = DriverDataProcessingObject::GetDriverDataProcessingObject();
  Strip()->ShowVerticalMenuView();
  // Logged out, closing leaves the driver processing object in place, so the getter still returns
  // the same object.
  EXPECT_EQ(DriverDataProcessingObject::GetDriverDataProcessingObject(), driver);  // nobody logged in
  Settle();

  ASSERT_TRUE(LogIn());
  OpenMenu();
  driver = DriverDataProcessingObject::GetDriverDataProcessingObject();
  auto message = MyMessageDataProcessingObject::GetMyMessageDataProcessingObject();
  // The assertions come without a Settle, so they show the release happens during the close call
  // itself, not on a later event.
  Strip()->ShowVerticalMenuView();
  // Released as the close starts, before a screen the menu opened loads (0.1 s).
  EXPECT_NE(DriverDataProcessingObject::GetDriverDataProcessingObject(), driver);
  EXPECT_NE(MyMessageDataProcessingObject::GetMyMessageDataProcessingObject(), message);
}

// The licence sync is left pending while the first menu closes and a second opens, to check that
// the late answer still opens the page without closing the second menu.
TEST_F(VerticalMenuTest, AnAnswerAfterTheMenuClosedStillRoutesButClosesNothing) {
  ASSERT_TRUE(LogIn());
  QPointer<VerticalMenuView> first = OpenMenu();
  TapRow(first, VerticalMenuView::MyDriverLicence);
  Strip()->ShowVerticalMenuView();  // closed before the answers come
  Settle();
  // The QPointer going null shows the closed menu view was destroyed, not kept hidden.
  EXPECT_TRUE(first.isNull());
  VerticalMenuView* second = OpenMenu();
  ASSERT_NE(second, nullptr);

  ASSERT_TRUE(RunUntil([&] { return Main().Depth() == 1 && Idle(); }));
  Settle();
  EXPECT_TRUE(testing_support::IsScreen(Main().TopViewController(), QStringLiteral("DriverExamineSuccessViewController")));
  EXPECT_TRUE(Strip()->IsShowVerticalMenuViewBool);
  // The strip still holds the second menu, so the late answer did not replace or close it.
  EXPECT_EQ(Strip()->FVerticalMenuView(), second);
}

// The real gate, as the app installs it.
TEST_F(VerticalMenuTest, TheGatesSecondButtonOpensTheTermsAndClosesTheMenu) {
  AssembleApp();
  ASSERT_TRUE(LogIn(QStringLiteral("13900139000"), QStringLiteral("654321")));
  TapRow(OpenMenu(), VerticalMenuView::MyVehicles);
  ASSERT_TRUE(RunUntil([&] { return JumpOperationObject::GetJumpOperationObject()->FPromptView && Idle(); }));
  QWidget* prompt = JumpOperationObject::GetJumpOperationObject()->FPromptView;
  EXPECT_EQ(platform::ViewWithTag<platform::Label>(prompt, JumpOperationObjectPromptView::kMessageLabelTag)->Text(),
            QStringLiteral("    您的个人信息尚未填写，请先填写个人信息"));
  EXPECT_TRUE(Strip()->IsShowVerticalMenuViewBool);
  // The second button of the prompt leads to the personal information notice and closes the menu
  // on the way.
  UserActions::Tap(platform::ViewWithTag(prompt, JumpOperationObjectPromptView::kSecondButtonTag));
  Settle();
  EXPECT_TRUE(testing_support::IsScreen(Main().TopViewController(), QStringLiteral("PersonalInformationNoticeViewController")));
  EXPECT_FALSE(Strip()->IsShowVerticalMenuViewBool);
}

}  // namespace
