/*
 * Tests how a due local notification reaches the user. If the app's window is in front,
 * LocalNotifications hands it straight to the delivery handler. Otherwise DesktopNotifications
 * sends it to the desktop notification service over D-Bus, and the handler runs only when the
 * service reports it opened. A fixture gives each test a private session bus with a fake service
 * on it, a log sink and the app's side, and TearDown leaves nothing on that bus. Parameterised
 * cases cover where the window is, how late a missed reminder is, failing services, markup, sounds
 * and a service restart.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include "platform/core/Log.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/LocalNotifications.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"
#include "tests/support/FakeNotificationService.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::DesktopNotifications;
using platform::LocalNotification;
using platform::LocalNotifications;
using testing_support::FakeNotificationService;
using testing_support::PrivateSessionBus;
using testing_support::PumpRealEventsUntil;
using testing_support::RunUntil;
using testing_support::VirtualClock;

// Limit passed to PumpRealEventsUntil for waits that need real window-system or bus events rather
// than virtual time.
constexpr double kRealSeconds = 20;

// A booking reminder: fires an hour before its slot.
LocalNotification Reminder(double secondsFromNow, const QString& body = QStringLiteral("您已经成功预约年检业务\n——注意!!")) {
  // It fires secondsFromNow of virtual time after the clock's present time, with badge 1, the
  // default sound and the booking's details as userInfo.
  LocalNotification n;
  n.fireDate = VirtualClock().Now().addMSecs(static_cast<qint64>(secondsFromNow * 1000));
  n.alertBody = body;
  n.applicationIconBadgeNumber = 1;
  n.soundName = QStringLiteral("default");
  n.userInfo = {{QStringLiteral("BusinessID"), 12}, {QStringLiteral("ReservationDate"), QStringLiteral("2026年12月13日")}};
  return n;
}

// The app's side (window, local notifications and the delegate's handler) with the desktop's
// notification service on a bus of the test's own.
class DesktopNotificationsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Without a running private bus nothing here can be tested, so the test is skipped with the
    // bus's stated reason.
    if (!bus.IsRunning()) GTEST_SKIP() << bus.Problem().toStdString();
    // Every log line is collected so Logged can search it.
    platform::SetLogSink([this](const QString& line) { log.append(line); });
  }
  void TearDown() override {
    // The bus goes with the fixture; nothing may be left speaking on it.
    DesktopNotifications::Install(std::make_unique<DesktopNotifications>(QString()));
    LocalNotifications::Install(nullptr);
    platform::SetLogSink(nullptr);
    QApplication::setWindowIcon(QIcon());
  }

  // Starts a fake service on its own connection to the test's bus, offering the given
  // capabilities. The default list offers no body-markup.
  FakeNotificationService& StartService(QStringList capabilities = {"body", "actions"}) {
    service = std::make_unique<FakeNotificationService>(bus.Connect(), std::move(capabilities));
    EXPECT_TRUE(service->IsRegistered());
    return *service;
  }
  // What the app does at its start: the service on the bus, the delegate's handler set.
  void StartApp() {
    // Installs both services anew, as at a fresh start, and collects whatever reaches the app into
    // delivered.
    DesktopNotifications::Install(std::make_unique<DesktopNotifications>(bus.Connect()));
    LocalNotifications::Install(std::make_unique<LocalNotifications>());
    LocalNotifications::Instance().SetDeliveryHandler([this](const LocalNotification& n) { delivered.append(n); });
  }
  platform::Window& ShowWindow() {
    window = std::make_unique<platform::Window>();
    window->MakeKeyAndVisible();
    // Window activation happens in the real event loop, so advancing virtual time cannot be used
    // to wait for it.
    EXPECT_TRUE(PumpRealEventsUntil([&] { return window->IsInFront(); }, kRealSeconds));
    return *window;
  }
  QList<FakeNotificationService::Notification> WaitForShown(int count) {
    // RunUntil's result is ignored, so the list may be shorter than count; callers check its size
    // themselves.
    RunUntil([&] { return service->Shown().size() >= count; });
    return service->Shown();
  }
  bool Logged(const QString& text) const {
    return std::any_of(log.begin(), log.end(), [&](const QString& line) { return line.contains(text); });
  }

  // Members are destroyed in reverse order of declaration, so the service, window and other widget
  // go before the bus.
  PrivateSessionBus bus;
  std::unique_ptr<FakeNotificationService> service;
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<QWidget> other;
  QList<LocalNotification> delivered;
  QStringList log;
};

// Where the app's window is when the reminder fires.
enum class Place { NoWindowYet, BehindAnotherWindow, Minimised };
struct PlaceCase {
  const char* name;
  Place place;
};
// Makes gtest print each case by its name.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class NotInFrontTest : public DesktopNotificationsTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(NotInFrontTest, TheDesktopShowsItAndOpeningItBringsTheAppForward) {
  StartService();
  StartApp();
  QPixmap icon(32, 32);
  icon.fill(Qt::darkCyan);
  QApplication::setWindowIcon(QIcon(icon));
  if (GetParam().place != Place::NoWindowYet) ShowWindow();
  if (GetParam().place == Place::BehindAnotherWindow) {
    other = std::make_unique<QWidget>();
    other->show();
    other->activateWindow();
    ASSERT_TRUE(PumpRealEventsUntil([&] { return other->isActiveWindow(); }, kRealSeconds));
  }
  if (GetParam().place == Place::Minimised) window->showMinimized();
  // In every case the window is missing or not in front, which is what sends the reminder to the
  // desktop.
  ASSERT_FALSE(window && window->IsInFront());

  const LocalNotification reminder = Reminder(60);
  LocalNotifications::Instance().Schedule(reminder);
  VirtualClock().Advance(60);
  // Sending to the service is asynchronous, so the test waits until the fake has recorded it.
  const auto shown = WaitForShown(1);

  ASSERT_EQ(shown.size(), 1);
  // The summary and the app name are both the display name; the reminder's text goes in the body.
  EXPECT_EQ(shown[0].summary, QApplication::applicationDisplayName());
  EXPECT_EQ(shown[0].appName, QApplication::applicationDisplayName());
  EXPECT_EQ(shown[0].body, reminder.alertBody);
  EXPECT_TRUE(shown[0].actions.contains(QStringLiteral("default")));
  // The window icon set above travels as the notification's image, checked by one pixel's colour.
  ASSERT_FALSE(shown[0].image.isNull()) << "the app's icon";
  EXPECT_EQ(shown[0].image.pixelColor(10, 10), QColor(Qt::darkCyan));
  // Until the service reports the notification opened, the app gets nothing. The reminder has
  // still already left Pending, and the badge shows 1.
  EXPECT_TRUE(delivered.isEmpty()) << "the app gets it when the citizen opens it";
  EXPECT_TRUE(LocalNotifications::Instance().Pending().isEmpty());
  EXPECT_EQ(LocalNotifications::Instance().IconBadgeNumber(), 1);

  // The fake reports the default action. The app then gets the reminder with its userInfo, and its
  // window, if any, comes to the front. Nothing is shown a second time.
  service->Activate(shown[0].id);
  ASSERT_TRUE(PumpRealEventsUntil([&] { return delivered.size() == 1; }, kRealSeconds));
  EXPECT_EQ(delivered[0].alertBody, reminder.alertBody);
  EXPECT_EQ(delivered[0].userInfo, reminder.userInfo);
  if (window) {
    EXPECT_TRUE(PumpRealEventsUntil([&] { return window->IsInFront(); }, kRealSeconds));
  }
  EXPECT_EQ(service->Shown().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Places, NotInFrontTest,
                         testing::Values(PlaceCase{"NoWindowYet", Place::NoWindowYet},
                                         PlaceCase{"BehindAnotherWindow", Place::BehindAnotherWindow},
                                         PlaceCase{"Minimised", Place::Minimised}),
                         [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// With the window in front, delivery happens inside Advance itself and no D-Bus call is started.
// The badge stays at 0.
TEST_F(DesktopNotificationsTest, InFrontTheAppAloneGetsIt) {
  StartService();
  StartApp();
  ShowWindow();
  LocalNotifications::Instance().Schedule(Reminder(60));

  VirtualClock().Advance(60);
  ASSERT_EQ(delivered.size(), 1);
  EXPECT_EQ(DesktopNotifications::CallsInFlight(), 0);
  // Lets any queued bus traffic through before checking that the service saw nothing.
  testing_support::ProcessEvents();
  EXPECT_TRUE(service->Shown().isEmpty());
  EXPECT_EQ(LocalNotifications::Instance().IconBadgeNumber(), 0) << "an app in front keeps its badge";
}

// A reminder that fell due while the app was not running, by how late the app starts again.
struct MissedCase {
  const char* name;
  int lateSeconds;
  bool shown;
};
void PrintTo(const MissedCase& c, std::ostream* os) { *os << c.name; }

class MissedTest : public DesktopNotificationsTest, public testing::WithParamInterface<MissedCase> {};

TEST_P(MissedTest, ShownOnceAtTheNextStartWhileItsSlotIsAhead) {
  StartService();
  StartApp();
  // Due in an hour, so its slot lies two hours ahead.
  LocalNotifications::Instance().Schedule(Reminder(3600));
  // The app ends; its reminder comes due while it is down.
  LocalNotifications::Install(nullptr);
  VirtualClock().Advance(3600 + GetParam().lateSeconds);

  StartApp();
  ShowWindow();
  // Waits for the missed reminder to go one way or the other, then for every D-Bus call to finish,
  // before counting.
  RunUntil([&] { return !delivered.isEmpty() || !service->Shown().isEmpty(); });
  RunUntil([] { return DesktopNotifications::CallsInFlight() == 0; });

  // AMinuteLate starts 3660 s after scheduling, which is 3540 s before the slot, so the desktop
  // shows it. AnHourLate starts at the slot itself and, like any later start, hands it to the app.
  EXPECT_EQ(service->Shown().size(), GetParam().shown ? 1 : 0);
  EXPECT_EQ(delivered.size(), GetParam().shown ? 0 : 1) << "an older one goes to the app as before";
  EXPECT_TRUE(LocalNotifications::Instance().Pending().isEmpty());

  // Starting once more shows nothing new, since the reminder is no longer pending.
  StartApp();
  RunUntil([] { return DesktopNotifications::CallsInFlight() == 0; }, 60);
  EXPECT_EQ(service->Shown().size(), GetParam().shown ? 1 : 0) << "once";
}

INSTANTIATE_TEST_SUITE_P(Lateness, MissedTest,
                         testing::Values(MissedCase{"AMinuteLate", 60, true}, MissedCase{"JustUnderAnHour", 3599, true},
                                         MissedCase{"AnHourLate", 3600, false}, MissedCase{"ADayLate", 86400, false}),
                         [](const testing::TestParamInfo<MissedCase>& info) { return std::string(info.param.name); });

// Without a service that shows it, the app gets it as before: logged, no dialog.
struct FailureCase {
  const char* name;
  bool registered;
  const char* refusal;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class NotShownTest : public DesktopNotificationsTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(NotShownTest, TheAppGetsItAndNothingFails) {
  // In the ServiceRefuses case the show call gets a D-Bus error back; in NoServiceOnTheBus nothing
  // answers on the bus at all.
  if (GetParam().registered) StartService().RefuseWith(QString::fromLatin1(GetParam().refusal));
  StartApp();
  LocalNotifications::Instance().Schedule(Reminder(60));

  VirtualClock().Advance(60);
  ASSERT_TRUE(RunUntil([&] { return delivered.size() == 1; }));
  // In both cases the fallback is logged and no alert dialog appears.
  EXPECT_TRUE(Logged(QStringLiteral("not shown on the desktop")));
  EXPECT_TRUE(platform::AlertView::VisibleAlerts().isEmpty());
  if (service) {
    EXPECT_TRUE(service->Shown().isEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Services, NotShownTest,
                         testing::Values(FailureCase{"NoServiceOnTheBus", false, ""},
                                         FailureCase{"ServiceRefuses", true, "org.freedesktop.DBus.Error.Failed"}),
                         [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(DesktopNotificationsTest, CancelTakesItOffTheDesktop) {
  StartService();
  StartApp();
  auto& notifications = LocalNotifications::Instance();
  const QString first = notifications.Schedule(Reminder(60, QStringLiteral("甲")));
  notifications.Schedule(Reminder(60, QStringLiteral("乙")));
  notifications.Schedule(Reminder(60, QStringLiteral("丙")));
  VirtualClock().Advance(60);
  const auto shown = WaitForShown(3);
  ASSERT_EQ(shown.size(), 3);

  // Cancelling one scheduled id closes just its own desktop notification, the first one shown.
  notifications.Cancel(first);
  ASSERT_TRUE(RunUntil([&] { return service->Closed().size() == 1; }));
  EXPECT_EQ(service->Closed()[0], shown[0].id);
  EXPECT_FALSE(DesktopNotifications::Instance().IsShown(first));

  // As the first start does.
  notifications.CancelAll();
  // CancelAll closes the other two, three closes in all.
  ASSERT_TRUE(RunUntil([&] { return service->Closed().size() == 3; }));

  // These clicks land on notifications the app has already closed. The reply for the next one
  // arrives after them, so once it is in and no call is in flight, these clicks have been handled
  // and delivered nothing.
  service->Activate(shown[1].id);
  service->Activate(shown[0].id);
  // The service's answer to one more comes to the app behind those clicks.
  notifications.Schedule(Reminder(1, QStringLiteral("丁")));
  VirtualClock().Advance(1);
  ASSERT_EQ(WaitForShown(4).size(), 4);
  ASSERT_TRUE(RunUntil([] { return DesktopNotifications::CallsInFlight() == 0; }));
  EXPECT_TRUE(delivered.isEmpty()) << "a cancelled notification no longer reaches the app";
}

// The service's banner timed out, but its tray or history still offers it.
TEST_F(DesktopNotificationsTest, AnExpiredOneCanStillBeOpened) {
  StartService();
  StartApp();
  const QString id = LocalNotifications::Instance().Schedule(Reminder(60));
  VirtualClock().Advance(60);
  const auto shown = WaitForShown(1);
  ASSERT_EQ(shown.size(), 1);

  // The service reports the banner as expired, then the user opens it anyway. Expiry does not stop
  // delivery, and once it is opened IsShown is false.
  service->Close(shown[0].id, FakeNotificationService::kExpired);
  service->Activate(shown[0].id);
  ASSERT_TRUE(PumpRealEventsUntil([&] { return delivered.size() == 1; }, kRealSeconds));
  EXPECT_FALSE(DesktopNotifications::Instance().IsShown(id));
}

// Services that read markup would take "&" and "<" in a station's name as markup.
struct MarkupCase {
  const char* name;
  QStringList capabilities;
  QString shown;
};
void PrintTo(const MarkupCase& c, std::ostream* os) { *os << c.name; }

class MarkupTest : public DesktopNotificationsTest, public testing::WithParamInterface<MarkupCase> {};

TEST_P(MarkupTest, BodyTextArrivesAsWritten) {
  // With body-markup among the capabilities, &, < and > in the body arrive escaped so they display
  // as written; without it the text goes unchanged.
  StartService(GetParam().capabilities);
  StartApp();
  LocalNotifications::Instance().Schedule(Reminder(60, QStringLiteral("A&B <东站> 9:00")));
  VirtualClock().Advance(60);
  const auto shown = WaitForShown(1);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0].body, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Capabilities, MarkupTest,
                         testing::Values(MarkupCase{"PlainText", {"body", "actions"}, "A&B <东站> 9:00"},
                                         MarkupCase{"Markup", {"body", "body-markup", "actions"},
                                                    "A&amp;B &lt;东站&gt; 9:00"}),
                         [](const testing::TestParamInfo<MarkupCase>& info) { return std::string(info.param.name); });

// Only the service itself may say that a notification was opened.
TEST_F(DesktopNotificationsTest, ClicksClaimedByAnotherClientAreIgnored) {
  StartService();
  StartApp();
  LocalNotifications::Instance().Schedule(Reminder(60, QStringLiteral("甲")));
  LocalNotifications::Instance().Schedule(Reminder(60, QStringLiteral("乙")));
  VirtualClock().Advance(60);
  const auto shown = WaitForShown(2);
  ASSERT_EQ(shown.size(), 2);

  // Another client on the same bus sends an ActionInvoked signal for the first notification, as if
  // it were the service.
  QDBusConnection other(bus.Connect());
  ASSERT_TRUE(other.isConnected());
  other.send(QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"))
             << shown[0].id << QStringLiteral("default"));
  // The bus keeps one sender's messages in order: once it answers this, the forged signal is
  // on its way to the app ahead of the service's own.
  other.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
  // The service's own click on the second notification is the only one that may reach the app, so
  // only 乙 is delivered.
  service->Activate(shown[1].id);
  ASSERT_TRUE(PumpRealEventsUntil([&] { return !delivered.isEmpty(); }, kRealSeconds));
  // Drains the remaining events so that a late delivery of the other client's click would still be
  // counted.
  testing_support::ProcessEvents();
  ASSERT_EQ(delivered.size(), 1);
  EXPECT_EQ(delivered[0].alertBody, QStringLiteral("乙"));
}

// The phone's sound names as the desktop's sound hints.
struct SoundCase {
  const char* name;
  QString soundName;
  QVariantMap hints;
};
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class SoundTest : public DesktopNotificationsTest, public testing::WithParamInterface<SoundCase> {};

TEST_P(SoundTest, TheServiceIsToldWhichSoundToPlay) {
  StartService();
  StartApp();
  LocalNotification reminder = Reminder(60);
  reminder.soundName = GetParam().soundName;
  LocalNotifications::Instance().Schedule(reminder);
  VirtualClock().Advance(60);
  const auto shown = WaitForShown(1);
  ASSERT_EQ(shown.size(), 1);
  // The default sound maps to sound-name message-new-instant and a named sound passes through as
  // sound-name. The None case asks the service for suppress-sound.
  EXPECT_EQ(shown[0].hints, GetParam().hints);
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, SoundTest,
    testing::Values(SoundCase{"TheSystemsDefault", "default", {{"sound-name", "message-new-instant"}}},
                    SoundCase{"None", "", {{"suppress-sound", true}}},
                    SoundCase{"Named", "bell", {{"sound-name", "bell"}}}),
    [](const testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.name); });

// The service restarts: a new connection owns its name and numbers its notifications from 1
// again. What the old one showed stays the old one's.
TEST_F(DesktopNotificationsTest, AfterTheServiceRestartsItsNumbersMeanItsOwnNotificationsOnly) {
  FakeNotificationService& before = StartService();
  StartApp();
  auto& notifications = LocalNotifications::Instance();
  notifications.Schedule(Reminder(60, QStringLiteral("甲")));
  notifications.Schedule(Reminder(60, QStringLiteral("乙")));
  VirtualClock().Advance(60);
  const auto old = WaitForShown(2);
  ASSERT_EQ(old.size(), 2);

  // The old service gives up its name, but its connection, kept alive in keepBefore, can still
  // send signals.
  before.ReleaseName();
  const auto keepBefore = std::move(service);
  FakeNotificationService& after = StartService();
  // The new owner clicks and closes the old numbers: nothing of the old ones opens or goes.
  after.Activate(old[0].id);
  after.Close(old[1].id, FakeNotificationService::kDismissedByUser);
  // Its answer to the next one comes to the app behind those signals.
  const QString third = notifications.Schedule(Reminder(1, QStringLiteral("丙")));
  VirtualClock().Advance(1);
  const auto shownAfter = WaitForShown(1);
  ASSERT_EQ(shownAfter.size(), 1);
  ASSERT_TRUE(RunUntil([] { return DesktopNotifications::CallsInFlight() == 0; }));
  // The new service numbers from 1 again, so the third reminder gets old[0]'s id while being a
  // different notification.
  EXPECT_EQ(shownAfter[0].id, old[0].id) << "the same number, another notification";
  EXPECT_TRUE(delivered.isEmpty());

  // The old connection still speaks for what it showed.
  before.Activate(old[0].id);
  // The old connection's click on old[0] delivers 甲, and the new one's click on the same number
  // delivers 丙.
  ASSERT_TRUE(PumpRealEventsUntil([&] { return delivered.size() == 1; }, kRealSeconds));
  EXPECT_EQ(delivered[0].alertBody, QStringLiteral("甲"));
  after.Activate(shownAfter[0].id);
  ASSERT_TRUE(PumpRealEventsUntil([&] { return delivered.size() == 2; }, kRealSeconds));
  EXPECT_EQ(delivered[1].alertBody, QStringLiteral("丙"));
  EXPECT_FALSE(DesktopNotifications::Instance().IsShown(third));

  // Taking the old one's second notification off goes to the connection that showed it.
  notifications.CancelAll();
  ASSERT_TRUE(RunUntil([] { return DesktopNotifications::CallsInFlight() == 0; }));
  // 甲 and 丙 have been opened, so only old[1] is still shown, and its close goes to the old
  // connection alone.
  EXPECT_EQ(before.Closed(), QList<uint>{old[1].id});
  EXPECT_TRUE(after.Closed().isEmpty());
}

// No session bus at all (a server, CI): the app gets it, logged, and no dialog.
TEST(DesktopNotificationsWithoutBusTest, TheAppGetsItAndNothingFails) {
  QStringList log;
  platform::SetLogSink([&](const QString& line) { log.append(line); });
  // Nothing here is on any bus; the notification service is installed without a connection.
  DesktopNotifications::Install(std::make_unique<DesktopNotifications>(QString()));
  QList<LocalNotification> delivered;
  LocalNotifications::Instance().SetDeliveryHandler([&](const LocalNotification& n) { delivered.append(n); });
  LocalNotifications::Instance().Schedule(Reminder(60));

  VirtualClock().Advance(60);
  // Delivery happens inside Advance. The missing session bus is logged, the body's text stays out
  // of the log, and no dialog appears.
  ASSERT_EQ(delivered.size(), 1);
  EXPECT_EQ(delivered[0].alertBody, Reminder(0).alertBody);
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const QString& l) { return l.contains("no session bus"); }));
  EXPECT_FALSE(std::any_of(log.begin(), log.end(), [](const QString& l) { return l.contains("注意"); }))
      << "the body stays out of the log";
  EXPECT_TRUE(platform::AlertView::VisibleAlerts().isEmpty());
  EXPECT_EQ(DesktopNotifications::CallsInFlight(), 0);
  platform::SetLogSink(nullptr);
}

}  // namespace
