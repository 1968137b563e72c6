/*
 * Tests the personal centre inside the launched main screen: its badges, how its rows route by
 * examination state, its resync after submissions, its settings button and its header carousel.
 * Each test replaces BindingGateRouting's gate with callbacks that write into a shared GateRecord,
 * so routing that would run the binding gate or show a prompt is recorded instead. OpenCentre logs
 * in, pushes the centre by name and waits until no loading overlay is visible, so counts and syncs
 * have landed before any badge is read. TearDown waits the same way before removing the gate.
 */
#include <gtest/gtest.h>

#include <functional>

#include "account/binding/BindingProcessing.h"
#include "account/licence/DriverDataModel.h"
#include "account/login/LoginProcessObject.h"
#include "news/PersonalNewsCell.h"
#include "platform/core/NotificationCenter.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/ui/BadgeView.h"
#include "platform/ui/Button.h"
#include "platform/ui/LoadingOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "shell/ScreenDirectory.h"
#include "shell/SetCenterViewController.h"
#include "menus/BindingGateRouting.h"
#include "menus/PersonalViewController.h"
#include "sim/OfficeService.h"
#include "store/NewPushMessageTableObject.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/ScreenCheck.h"

using platform::UserActions;
using testing_support::RunUntil;

namespace {

struct GateRecord {
  QList<int> runs;  // isInPersonalView of each run (1 or 0)
  // Each message passed to the gate's prompt callback, in order of arrival.
  QStringList prompts;
};

class PersonalCentreTest : public testing_support::MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    // The lambdas capture their own copy of the shared pointer, so the record stays alive even if
    // the gate fires after the fixture is gone.
    auto record = record_;
    // The third callback does nothing; this file checks only gate runs and prompts.
    BindingGateRouting::SetGate({[record](bool inPersonal) { record->runs.append(inPersonal); },
                                 [record](const QString& message) { record->prompts.append(message); }, [] {}});
  }
  void TearDown() override {
    // Screens the menus opened finish their requests in this app, not in the next test's.
    RunUntil([this] { return Idle(); }, 30);
    // The gate is cleared only after the wait, so late callbacks from pending requests still land
    // in the record, and before the base teardown.
    BindingGateRouting::SetGate({});
    MainScreenTest::TearDown();
  }

  // Idle here means only that no loading overlay is shown; a request that runs without an overlay
  // is not waited for.
  bool Idle() { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); }
  // Logs in, opens the personal centre and waits for its syncs and counts.
  std::shared_ptr<PersonalViewController> OpenCentre(const QString& account = QStringLiteral("13800138000"),
                                                     const QString& password = QStringLiteral("123456")) {
    // Returns null when the login fails; each test asserts on the result.
    if (!LogIn(account, password)) return nullptr;
    Main().PushViewController(ScreenDirectory::Shared().Make(QStringLiteral("PersonalViewController")));
    Settle();
    auto centre = Top<PersonalViewController>();
    // Waits for the centre's syncs and counts only when the centre actually reached the top.
    if (centre) RunUntil([&] { return Idle(); });
    Settle();
    return centre;
  }
  // Returns "hidden" both when the row has no badge and when its badge is not visible within its
  // parent, so a zero business count and a missing badge read the same.
  QString BadgeText(const std::shared_ptr<PersonalViewController>& centre, int section, int row) {
    platform::BadgeView* badge = centre->BadgeOfRow({section, row});
    return badge && badge->isVisibleTo(badge->parentWidget()) ? badge->Text() : QStringLiteral("hidden");
  }

  std::shared_ptr<GateRecord> record_ = std::make_shared<GateRecord>();
};

TEST_F(PersonalCentreTest, ShowsTheCountsAndTheUnreadBadge) {
  // BusinessCount 3 puts "3" on row (1,3), and BookCount 0 hides the badge on row (1,4); row (1,0)
  // has no badge at all.
  StandIn().Override(QStringLiteral("/api/UserBusinessApi/GetNewChangeCount"),
                     platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"BusinessCount", 3}, {"BookCount", 0}}));
  auto centre = OpenCentre();
  ASSERT_TRUE(centre);
  EXPECT_EQ(Title(), QStringLiteral("个人中心"));
  EXPECT_EQ(centre->PersonalTableView()->NumberOfSections(), 3);
  EXPECT_EQ(centre->MyBusinessCount(), 3);
  EXPECT_EQ(BadgeText(centre, 1, 3), QStringLiteral("3"));
  EXPECT_EQ(BadgeText(centre, 1, 4), QStringLiteral("hidden"));
  // The two messages waiting for 13800138000 came with the login.
  EXPECT_EQ(BadgeText(centre, 2, 0), QStringLiteral("2"));
  EXPECT_EQ(centre->BadgeOfRow({1, 0}), nullptr);
}

TEST_F(PersonalCentreTest, FailedCountsKeepZeroAndTheMessageBadgeShowsZero) {
  // A 500 reply leaves the business count at 0 and hides both business badges. The message badge
  // still shows "0" for an empty message list.
  StandIn().Override(QStringLiteral("/api/UserBusinessApi/GetNewChangeCount"), platform::SimResponse::Text("oops", 500));
  StandIn().Override(QStringLiteral("/api/MessageOfUserApi/GetMessages"),
                     platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"Total", 0}, {"Data", QVariantList{}}}));
  auto centre = OpenCentre();
  ASSERT_TRUE(centre);
  EXPECT_EQ(centre->MyBusinessCount(), 0);
  EXPECT_EQ(BadgeText(centre, 1, 3), QStringLiteral("hidden"));
  EXPECT_EQ(BadgeText(centre, 1, 4), QStringLiteral("hidden"));
  EXPECT_EQ(BadgeText(centre, 2, 0), QStringLiteral("0"));
}

TEST_F(PersonalCentreTest, AMessageReadElsewhereLowersTheBadgeWithoutAskingForCounts) {
  auto centre = OpenCentre();
  ASSERT_TRUE(centre);
  ASSERT_EQ(BadgeText(centre, 2, 0), QStringLiteral("2"));
  const auto countRequests = [&] {
    int n = 0;
    for (const auto& request : StandIn().RequestLog()) n += request.path.contains(QStringLiteral("GetNewChangeCount"));
    return n;
  };
  const int before = countRequests();
  // Marks one unread message of the logged-in account as read in the local table, then posts the
  // count notification.
  const QVariantMap unread = NewPushMessageTableObject::SelectFromNewPushMessageTableByIsRead(0, "13800138000").first();
  ASSERT_TRUE(NewPushMessageTableObject::UpdateSignFromNewPushMessageTable(unread.value("MessageId").toInt(), 1));
  platform::NotificationCenter::Default().Post(QStringLiteral("kNotificationCenterMessageCount"));
  // The badge drops from 2 to 1 as soon as the notification is posted, without waiting for any
  // reply.
  EXPECT_EQ(BadgeText(centre, 2, 0), QStringLiteral("1"));
  // The condition is never true, so the full second runs out, giving a late counts request time to
  // appear in the log.
  RunUntil([] { return false; }, 1);
  EXPECT_EQ(countRequests(), before);
}

TEST_F(PersonalCentreTest, RowsOpenWhatTheExaminationStatesCallFor) {
  auto& analytics = platform::RecordingAnalytics::InstallNew();
  auto centre = OpenCentre();
  ASSERT_TRUE(centre);
  // What the sync stored for the approved sample user.
  EXPECT_EQ(User().RealNameExamine, 3);
  EXPECT_EQ(DriverDataModel::ShareDriverDataModel()->Isbound, 3);

  const QString licenceWait = QString::fromUtf8(BindingGateRouting::kLicenceUnderExaminationMessage);
  const QString infoWait = QString::fromUtf8(BindingGateRouting::kPersonalInformationUnderExaminationMessage);
  struct Case {
    int section, row, realName, isbound;
    const char* screen;  // nullptr: nothing pushed
    bool gate;
    QString prompt;
    const char* event;
  };
  // Examples: the licence row (1,2) with Isbound 1 only prompts, 2 and 3 push their screens, and 7
  // pushes nothing but still records the event. With RealNameExamine 2 the licence row runs the
  // gate instead. The vehicle row runs the gate for states 1 and -1. The message rows and the
  // business and reservation rows record no event.
  const Case cases[] = {
      {0, 0, 3, 3, "MessageViewController", false, {}, nullptr},
      {2, 0, 3, 3, "MessageViewController", false, {}, nullptr},
      {1, 0, 0, 0, "PersonalInformationNoticeViewController", false, {}, "IndividualCenterMyInformationID"},
      {1, 0, 1, 0, nullptr, false, infoWait, "IndividualCenterMyInformationID"},
      {1, 0, 2, 0, "PersonalInfoCheckMessageViewController", false, {}, "IndividualCenterMyInformationID"},
      {1, 0, 3, 0, "ShowPersonalInformationViewController", false, {}, "IndividualCenterMyInformationID"},
      {1, 0, -1, 0, nullptr, false, {}, "IndividualCenterMyInformationID"},
      {1, 1, 3, 0, "MineVehicleViewController", false, {}, "IndividualCenterMyVehicleID"},
      {1, 1, 1, 0, nullptr, true, {}, "IndividualCenterMyVehicleID"},
      {1, 1, -1, 0, nullptr, true, {}, "IndividualCenterMyVehicleID"},
      {1, 2, 3, 0, "DriverBindingInfoViewController", false, {}, "IndividualCenterDrivingLicenceID"},
      {1, 2, 3, 1, nullptr, false, licenceWait, "IndividualCenterDrivingLicenceID"},
      {1, 2, 3, 2, "DriverExamineMessageViewController", false, {}, "IndividualCenterDrivingLicenceID"},
      {1, 2, 3, 3, "DriverExamineSuccessViewController", false, {}, "IndividualCenterDrivingLicenceID"},
      {1, 2, 3, 7, nullptr, false, {}, "IndividualCenterDrivingLicenceID"},
      {1, 2, 2, 3, nullptr, true, {}, "IndividualCenterDrivingLicenceID"},
      {1, 3, 0, 0, "MyBusinessViewController", false, {}, nullptr},
      {1, 4, 0, 0, "MyReservationViewController", false, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.section << "," << c.row << " state " << c.realName << "/" << c.isbound);
    // Pops whatever the previous case pushed, so every selection starts with the centre on top.
    Main().BackBindingView<PersonalViewController>();
    Settle();
    ASSERT_EQ(Main().TopViewController(), centre);
    record_->runs.clear();
    record_->prompts.clear();
    const auto events = analytics.Events().size();
    // The states are set after returning to the centre and just before selecting, so the routing
    // reads this case's values.
    User().RealNameExamine = c.realName;
    DriverDataModel::ShareDriverDataModel()->Isbound = c.isbound;

    centre->DidSelectRow(centre->PersonalTableView(), {c.section, c.row});
    Settle();
    // The opened screen's own requests end before it is left.
    RunUntil([&] { return Idle(); });
    if (c.screen) {
      EXPECT_TRUE(testing_support::IsScreen(Main().TopViewController(), QString::fromLatin1(c.screen)));
    } else {
      EXPECT_EQ(Main().TopViewController(), centre);
    }
    // Sizes, then the value: Qt compares empty lists of plain values with a null pointer.
    EXPECT_EQ(record_->runs.size(), c.gate ? 1 : 0);
    if (c.gate) {
      EXPECT_EQ(record_->runs.value(0), 1);  // told it is the personal centre
    }
    EXPECT_EQ(record_->prompts, c.prompt.isEmpty() ? QStringList{} : QStringList{c.prompt});
    EXPECT_EQ(analytics.Events().mid(events), c.event ? QStringList{QString::fromLatin1(c.event)} : QStringList{});
  }
}

// Only a driver submission for the logged-in account counts; vehicle submissions and other
// accounts are ignored. Nothing is requested while the centre is hidden. Showing it again sends
// exactly one GetDriver and no GetUser, and the overridden BindingStateId 1 turns Isbound into 1,
// so the licence row now prompts.
TEST_F(PersonalCentreTest, AnAcceptedSubmissionIsSyncedWhenTheCentreShowsAgain) {
  auto centre = OpenCentre();
  ASSERT_TRUE(centre);
  ASSERT_EQ(DriverDataModel::ShareDriverDataModel()->Isbound, 3);
  const auto requestsTo = [&](const char* path) { return StandIn().RequestsTo(QString::fromLatin1(path)).size(); };
  const auto licenceSyncs = requestsTo("/api/DriverApi/GetDriver");
  const auto personalSyncs = requestsTo("/api/AccountApi/GetUser");
  // Posts the submission notification with its binding kind and account, the way the binding
  // screens would.
  const auto submitted = [](const QString& binding, const QString& account) {
    platform::NotificationCenter::Default().Post(BindingProcessing::kSubmittedNotification, nullptr,
                                                 {{"binding", binding}, {"account", account}});
  };
  // The office now examines a new licence submission.
  StandIn().Override(QStringLiteral("/api/DriverApi/GetDriver"),
                     platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"DriverState", QVariantMap{{"BindingStateId", 1}}}}));

  // The road's screens lie over the centre while the office accepts the licence.
  Main().PushViewController(ScreenDirectory::Shared().Make(QStringLiteral("DriverBindingInfoViewController")));
  Settle();
  submitted(BindingProcessing::kVehicle, QStringLiteral("13800138000"));  // not one of the centre's rows
  submitted(BindingProcessing::kDriver, QStringLiteral("13900139000"));   // another account's
  submitted(BindingProcessing::kDriver, QStringLiteral("13800138000"));
  RunUntil([this] { return Idle(); });
  EXPECT_EQ(requestsTo("/api/DriverApi/GetDriver"), licenceSyncs);  // nothing asked while hidden

  // Popping the screen above shows the centre again, which sends the pending licence sync.
  Main().Back();
  RunUntil([this] { return Idle(); });
  Settle();
  EXPECT_EQ(requestsTo("/api/DriverApi/GetDriver"), licenceSyncs + 1);
  EXPECT_EQ(requestsTo("/api/AccountApi/GetUser"), personalSyncs);
  EXPECT_EQ(DriverDataModel::ShareDriverDataModel()->Isbound, 1);
  centre->DidSelectRow(centre->PersonalTableView(), {1, 2});
  Settle();
  EXPECT_EQ(Main().TopViewController(), centre);
  EXPECT_EQ(record_->prompts, QStringList{QString::fromUtf8(BindingGateRouting::kLicenceUnderExaminationMessage)});

  // Shown again with nothing new submitted: no sync. A personal correction syncs that alone.
  Main().PushViewController(ScreenDirectory::Shared().Make(QStringLiteral("MessageViewController")));
  Settle();
  Main().Back();
  Settle();
  // Showing the centre again with no new submission sends nothing.
  EXPECT_EQ(requestsTo("/api/DriverApi/GetDriver"), licenceSyncs + 1);
  Main().PushViewController(ScreenDirectory::Shared().Make(QStringLiteral("PersonalInfoCheckMessageViewController")));
  Settle();
  // A personal submission then syncs GetUser alone, leaving the GetDriver count unchanged.
  submitted(BindingProcessing::kPersonal, QStringLiteral("13800138000"));
  Main().Back();
  RunUntil([this] { return Idle(); });
  EXPECT_EQ(requestsTo("/api/AccountApi/GetUser"), personalSyncs + 1);
  EXPECT_EQ(requestsTo("/api/DriverApi/GetDriver"), licenceSyncs + 1);
}

TEST_F(PersonalCentreTest, TheSettingsButtonShowsOnlyWhileTheCentreIsOnTop) {
  auto centre = OpenCentre();
  ASSERT_TRUE(centre);
  testing_support::WriteScreenshot(QStringLiteral("personal-centre"));
  // The settings button is found by its object name in the main screen's right button area. It is
  // 44 by 44, opens the settings screen, is removed while that screen is on top, and returns when
  // the centre shows again.
  QWidget* right = Main().FRightButtonView();
  auto* button = dynamic_cast<platform::Button*>(right->findChild<QWidget*>(QStringLiteral("SetingButton")));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->size(), QSize(44, 44));

  UserActions::Tap(button);
  Settle();
  EXPECT_TRUE(Top<SetCenterViewController>());
  EXPECT_TRUE(platform::Subviews(right).isEmpty());

  Main().Back();
  Settle();
  EXPECT_EQ(Main().TopViewController(), centre);
  EXPECT_NE(right->findChild<QWidget*>(QStringLiteral("SetingButton")), nullptr);
}

TEST_F(PersonalCentreTest, OddCarouselPagesOpenTheInsurersPage) {
  auto& analytics = platform::RecordingAnalytics::InstallNew();
  auto centre = OpenCentre();
  ASSERT_TRUE(centre);
  auto* cell = dynamic_cast<PersonalNewsCell*>(centre->PersonalTableView()->CellForRow({0, 0}));
  ASSERT_NE(cell, nullptr);
  // Two carousel pages are padded to four, and the centre is the cell's selection delegate.
  EXPECT_EQ(cell->Pages().size(), 4);  // two pages, padded
  EXPECT_EQ(cell->SelectDelegate(), centre.get());
  for (int page = 0; page < 4; ++page) {
    SCOPED_TRACE(page);
    Main().BackBindingView<PersonalViewController>();
    Settle();
    const auto events = analytics.Events().size();
    centre->SelectHeaderNewIndex(page);
    Settle();
    // Odd pages (1 and 3) open the insurers' page and record the advertising event; even pages
    // push nothing and record nothing.
    const bool insurer = page % 2 == 1;
    EXPECT_EQ(testing_support::IsScreen(Main().TopViewController(), QStringLiteral("OnlineInsuranceHomePageViewController")), insurer);
    EXPECT_EQ(analytics.Events().mid(events),
              insurer ? QStringList{QStringLiteral("IndividualCenterAdvertisingColumnID")} : QStringList{});
  }
}

TEST_F(PersonalCentreTest, AFirstLoginFromThePersonalCentreTabEndsThere) {
  ASSERT_TRUE(LogIn());
  auto login = LoginProcessObject::GetLoginProcessObject();
  // With the login type set to PersonalCenterAfterLogin, a successful login leaves the centre
  // alone on the stack at depth 1.
  login->FLoginViewType = LoginProcessObject::PersonalCenterAfterLogin;
  login->LoginSuccess();
  Settle();
  EXPECT_TRUE(Top<PersonalViewController>());
  EXPECT_EQ(Main().Depth(), 1);
}

}  // namespace
