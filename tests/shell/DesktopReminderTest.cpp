#include <gtest/gtest.h>

#include <QWidget>

#include "platform/core/Log.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/LocalNotifications.h"
#include "platform/ui/Window.h"
#include "shell/AppDelegate.h"
#include "tests/support/AppHarness.h"
#include "tests/support/FakeNotificationService.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/TestSupport.h"

using platform::DesktopNotifications;
using platform::LocalNotifications;
using testing_support::AppHarness;
using testing_support::FakeNotificationService;
using testing_support::PrivateSessionBus;
using testing_support::PumpRealEventsUntil;
using testing_support::RunUntil;
using testing_support::VirtualClock;

namespace {

constexpr double kRealSeconds = 20;

// The office booking's reminder as the booking page schedules it: an hour before the slot, the
// reservation record as its user information.
platform::LocalNotification BookingReminder(const QDateTime& slot) {
  platform::LocalNotification reminder;
  reminder.fireDate = slot.addSecs(-3600);
  reminder.alertBody = QStringLiteral(
      "您已经成功预约维斯科尔东站补领驾驶证业务，办事时间为：2026年12月12日10:00-11:00，请按预约时间办理， 逾期作废。\n"
      "——注意!! 若因故不能到达，请致电400-000-0000取消预约。");
  reminder.applicationIconBadgeNumber = 1;
  reminder.soundName = QStringLiteral("default");
  reminder.userInfo = {{"UserName", "林晓"},           {"IDCard", "990104199001011248"},
                       {"ReservationDate", "2026年12月12日"}, {"ReservationTime", "10:00-11:00"},
                       {"MajorTypesBusiness", 1},       {"BusinessID", 3}};
  return reminder;
}

// The app against its stand-in, with the desktop's notification service on a bus of the test's own.
class DesktopReminderTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!bus.IsRunning()) GTEST_SKIP() << bus.Problem().toStdString();
    service = std::make_unique<FakeNotificationService>(bus.Connect());
    ASSERT_TRUE(service->IsRegistered());
    platform::SetLogSink([this](const QString& line) { log.append(line); });
  }
  void TearDown() override {
    harness.Terminate();
    DesktopNotifications::Install(std::make_unique<DesktopNotifications>(QString()));
    platform::SetLogSink(nullptr);
  }

  // A start of the app process (not the first one): its own connection to the desktop's service.
  AppDelegate& Start() {
    DesktopNotifications::Install(std::make_unique<DesktopNotifications>(bus.Connect()));
    AppHarness::MarkStartedBefore();
    AppDelegate& app = harness.LaunchToMainScreen();
    EXPECT_TRUE(PumpRealEventsUntil([&] { return app.window->IsInFront(); }, kRealSeconds));
    return app;
  }
  // The delegate's handler has run for the reminder: it logs the record (identity masked).
  bool DelegateGotIt() const {
    return std::any_of(log.begin(), log.end(), [](const QString& line) { return line.contains("10:00-11:00"); });
  }
  bool LoggedIdentity() const {
    return std::any_of(log.begin(), log.end(), [](const QString& line) { return line.contains("199001011248"); });
  }

  PrivateSessionBus bus;
  std::unique_ptr<FakeNotificationService> service;
  AppHarness harness;
  QStringList log;
};

TEST_F(DesktopReminderTest, ShownOnTheDesktopWhileAnotherWindowIsInFrontAndOpenedFromThere) {
  AppDelegate& app = Start();
  const QDateTime slot = VirtualClock().Now().addSecs(2 * 3600);
  const auto reminder = BookingReminder(slot);
  LocalNotifications::Instance().Schedule(reminder);
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(PumpRealEventsUntil([&] { return other.isActiveWindow(); }, kRealSeconds));

  VirtualClock().AdvanceTo(reminder.fireDate);
  ASSERT_TRUE(RunUntil([&] { return service->Shown().size() == 1; }));
  const auto shown = service->Shown();
  EXPECT_EQ(shown[0].body, reminder.alertBody);
  EXPECT_FALSE(DelegateGotIt());
  EXPECT_TRUE(AppHarness::Alerts().isEmpty());

  // The citizen clicks it: the app comes forward, and its delegate gets the reminder, which it
  // only cancels.
  service->Activate(shown[0].id);
  ASSERT_TRUE(PumpRealEventsUntil([&] { return DelegateGotIt(); }, kRealSeconds));
  EXPECT_TRUE(PumpRealEventsUntil([&] { return app.window->IsInFront(); }, kRealSeconds));
  EXPECT_FALSE(LoggedIdentity());
  EXPECT_TRUE(AppHarness::Alerts().isEmpty());
  EXPECT_TRUE(LocalNotifications::Instance().Pending().isEmpty());
  testing_support::WriteScreenshot(QStringLiteral("desktop-reminder-opened"));

  // With the app in front, the next one goes straight to the delegate. (It comes due a minute on:
  // the home page's carousel turns every few seconds of the clock, so a day's advance would run it
  // tens of thousands of times.)
  log.clear();
  const auto next = BookingReminder(VirtualClock().Now().addSecs(3600 + 60));
  LocalNotifications::Instance().Schedule(next);
  VirtualClock().AdvanceTo(next.fireDate);
  EXPECT_TRUE(DelegateGotIt());
  EXPECT_EQ(DesktopNotifications::CallsInFlight(), 0);
  testing_support::ProcessEvents();
  EXPECT_EQ(service->Shown().size(), 1);
  EXPECT_TRUE(AppHarness::Alerts().isEmpty());
}

// The app was closed when the reminder came due; it is opened again later.
struct ReopenedCase {
  const char* name;
  int minutesAfterReminder;
  bool shown;
};
void PrintTo(const ReopenedCase& c, std::ostream* os) { *os << c.name; }

class ReopenedTest : public DesktopReminderTest, public testing::WithParamInterface<ReopenedCase> {};

TEST_P(ReopenedTest, AMissedReminderIsShownOnceWhileItsSlotIsAhead) {
  Start();
  const QDateTime slot = VirtualClock().Now().addSecs(3 * 3600);
  LocalNotifications::Instance().Schedule(BookingReminder(slot));
  harness.Terminate();
  VirtualClock().AdvanceTo(slot.addSecs(-3600 + GetParam().minutesAfterReminder * 60));

  Start();
  ASSERT_TRUE(RunUntil([] { return DesktopNotifications::CallsInFlight() == 0; }));
  EXPECT_EQ(service->Shown().size(), GetParam().shown ? 1 : 0);
  EXPECT_EQ(DelegateGotIt(), !GetParam().shown) << "a reminder of a slot that has begun goes to the delegate as before";
  EXPECT_TRUE(AppHarness::Alerts().isEmpty());
  EXPECT_TRUE(LocalNotifications::Instance().Pending().isEmpty());

  harness.Terminate();
  Start();
  ASSERT_TRUE(RunUntil([] { return DesktopNotifications::CallsInFlight() == 0; }));
  EXPECT_EQ(service->Shown().size(), GetParam().shown ? 1 : 0) << "shown once";
}

INSTANTIATE_TEST_SUITE_P(Lateness, ReopenedTest,
                         testing::Values(ReopenedCase{"BeforeTheSlot", 40, true}, ReopenedCase{"AfterTheSlotBegan", 70, false}),
                         [](const testing::TestParamInfo<ReopenedCase>& info) { return std::string(info.param.name); });

// The first start clears every notification of the app, the one on the desktop too.
TEST_F(DesktopReminderTest, TheFirstStartClearsWhatTheDesktopShows) {
  LocalNotifications::Instance().Schedule(BookingReminder(VirtualClock().Now().addSecs(3600 + 600)));
  LocalNotifications::Install(nullptr);
  VirtualClock().Advance(1200);

  DesktopNotifications::Install(std::make_unique<DesktopNotifications>(bus.Connect()));
  harness.Launch();
  ASSERT_TRUE(RunUntil([&] { return harness.Guide() != nullptr; }));
  ASSERT_TRUE(RunUntil([&] { return !service->Closed().isEmpty(); }));
  ASSERT_EQ(service->Shown().size(), 1);
  EXPECT_EQ(service->Closed(), QList<uint>{service->Shown()[0].id});
  EXPECT_EQ(LocalNotifications::Instance().IconBadgeNumber(), 0);
}

}  // namespace
