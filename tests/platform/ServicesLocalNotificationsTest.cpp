/*
 * Tests the local-notification service against a virtual clock. Notifications are scheduled with
 * fire dates relative to VirtualClock().Now(), and they are delivered to the fixture's handler
 * once the clock advances past their fire date. The service keeps them in a Library property-list
 * file that a newly installed service reads back. Restart() replaces the service and sets the
 * handler again, so the tests can check what carries over: pending notifications, their fields and
 * order, the badge number, cancels and deliveries.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "platform/core/PropertyList.h"
#include "platform/services/LocalNotifications.h"
#include "tests/support/KeptFiles.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::LocalNotification;
using platform::LocalNotifications;
using testing_support::KeptReminders;
using testing_support::SetAsideFiles;
using testing_support::VirtualClock;

// The booking reminder as the booking screen schedules it.
LocalNotification Reminder(double secondsFromNow, const QString& business) {
  // The fire date is the virtual clock's time plus secondsFromNow in whole milliseconds; 3600
  // becomes 3,600,000 ms. The business name ends the alert text, so tests tell reminders apart by
  // its last character.
  LocalNotification n;
  n.fireDate = VirtualClock().Now().addMSecs(static_cast<qint64>(secondsFromNow * 1000));
  n.alertBody = QStringLiteral("您已经成功预约") + business;
  n.applicationIconBadgeNumber = 1;
  n.soundName = QStringLiteral("default");
  n.userInfo = {{QStringLiteral("BusinessID"), 12}, {QStringLiteral("VistDate"), QStringLiteral("2026年12月13日")}};
  return n;
}

// delivered records every notification passed to the handler, in the order they arrive.
class ServicesLocalNotificationsTest : public testing::Test {
 protected:
  // What a restart does: a new service reading the Library file, the delegate's handler set again.
  void Restart() {
    LocalNotifications::Install(std::make_unique<LocalNotifications>());
    // The handler captures this, so deliveries from every restarted service go into the same
    // fixture list.
    LocalNotifications::Instance().SetDeliveryHandler([this](const LocalNotification& n) { delivered.append(n); });
  }
  void SetUp() override { Restart(); }

  QList<LocalNotification> delivered;
};

TEST_F(ServicesLocalNotificationsTest, DeliveredWhenTheClockPassesTheFireDate) {
  LocalNotifications::Instance().Schedule(Reminder(3600, QStringLiteral("年检")));
  // One second short of the fire date nothing is delivered and the reminder stays pending. The
  // last second delivers it and removes it from Pending().
  VirtualClock().Advance(3599);
  EXPECT_TRUE(delivered.isEmpty());
  ASSERT_EQ(LocalNotifications::Instance().Pending().size(), 1);

  VirtualClock().Advance(1);
  ASSERT_EQ(delivered.size(), 1);
  EXPECT_EQ(delivered[0].alertBody, QStringLiteral("您已经成功预约年检"));
  EXPECT_EQ(delivered[0].applicationIconBadgeNumber, 1);
  EXPECT_EQ(delivered[0].userInfo.value(QStringLiteral("VistDate")).toString(), QStringLiteral("2026年12月13日"));
  EXPECT_TRUE(LocalNotifications::Instance().Pending().isEmpty());

  VirtualClock().Advance(7200);
  EXPECT_EQ(delivered.size(), 1) << "a notification is delivered once";
}

// Identifier, fire date, sound, user info and badge number all come back from the file. After
// delivery, a second restart shows the reminder was saved as delivered rather than left pending.
TEST_F(ServicesLocalNotificationsTest, KeptAcrossARestart) {
  const QString id = LocalNotifications::Instance().Schedule(Reminder(3600, QStringLiteral("年检")));
  LocalNotifications::Instance().SetIconBadgeNumber(3);
  Restart();

  const auto pending = LocalNotifications::Instance().Pending();
  ASSERT_EQ(pending.size(), 1);
  EXPECT_EQ(pending[0].identifier, id);
  EXPECT_EQ(pending[0].fireDate, VirtualClock().Now().addSecs(3600));
  EXPECT_EQ(pending[0].soundName, QStringLiteral("default"));
  EXPECT_EQ(pending[0].userInfo.value(QStringLiteral("BusinessID")).toInt(), 12);
  EXPECT_EQ(LocalNotifications::Instance().IconBadgeNumber(), 3);

  VirtualClock().Advance(3600);
  ASSERT_EQ(delivered.size(), 1);
  EXPECT_EQ(delivered[0].identifier, id);
  Restart();
  EXPECT_TRUE(LocalNotifications::Instance().Pending().isEmpty()) << "a delivered notification stays delivered";
}

// Nothing bounds how many reminders a citizen keeps, nor how many "&" the office puts in a text:
// reminders whose every text is as long as a list reads in any number, all of it "&" (written
// "&amp;"), survive a save and a restart whole.
TEST_F(ServicesLocalNotificationsTest, RemindersWhoseTextsAreAllAmpersandsSurviveASaveAndARestart) {
  // Each text is a fifth of kPlistTextBytesReadInAnyNumber in ampersands. Every "&" is written as
  // the five bytes "&amp;", so one escaped text fills about that whole byte count.
  const QString ampersands(platform::kPlistTextBytesReadInAnyNumber / 5, QLatin1Char('&'));
  LocalNotification reminder = testing_support::BookingReminder();
  reminder.alertBody = ampersands;
  for (const char* key : {"UserName", "IDCard", "phoneNumber", "ReservationTime"}) reminder.userInfo[key] = ampersands;
  constexpr int kCount = 50;
  // The file is written directly with 50 copies of the reminder and read by a restarted service.
  // Scheduling one more and restarting again checks that the rewritten file holds all 51 whole.
  ASSERT_TRUE(testing_support::WriteLibraryFile(QStringLiteral("LocalNotifications.plist"), KeptReminders(kCount, reminder)));

  Restart();
  ASSERT_EQ(LocalNotifications::Instance().Pending().size(), kCount);
  // This reminder fires 30 days out, later than all 50, so it must come last in Pending().
  const QString later = LocalNotifications::Instance().Schedule(Reminder(30 * 24 * 3600, QStringLiteral("年检")));
  Restart();
  const auto pending = LocalNotifications::Instance().Pending();
  ASSERT_EQ(pending.size(), kCount + 1);
  EXPECT_EQ(pending.first().alertBody, ampersands);
  EXPECT_EQ(pending.first().userInfo, reminder.userInfo);
  EXPECT_EQ(pending.last().identifier, later);
  // No copy of the file was set aside, so it was read as written.
  EXPECT_TRUE(SetAsideFiles(QStringLiteral("LocalNotifications.plist")).isEmpty());
}

TEST_F(ServicesLocalNotificationsTest, OneThatFellDueWhileTheAppWasDownArrivesOnceAHandlerIsThere) {
  LocalNotifications::Instance().Schedule(Reminder(60, QStringLiteral("年检")));
  // Installing a service without a handler stands for the app being down, so the reminder that
  // falls due during the 600 seconds stays pending.
  LocalNotifications::Install(std::make_unique<LocalNotifications>());  // down, no handler yet
  VirtualClock().Advance(600);
  EXPECT_TRUE(delivered.isEmpty());
  ASSERT_EQ(LocalNotifications::Instance().Pending().size(), 1);

  LocalNotifications::Instance().SetDeliveryHandler([this](const LocalNotification& n) { delivered.append(n); });
  // Advancing by zero seconds is enough to deliver the overdue reminder once a handler exists.
  VirtualClock().Advance(0);
  EXPECT_EQ(delivered.size(), 1);
}

TEST_F(ServicesLocalNotificationsTest, CancelOneOrAllAndTheCancelSurvivesARestart) {
  auto& service = LocalNotifications::Instance();
  // The reminders are scheduled out of order at 300, 100 and 200 seconds; Pending() lists them by
  // fire date.
  const QString first = service.Schedule(Reminder(300, QStringLiteral("甲")));
  service.Schedule(Reminder(100, QStringLiteral("乙")));
  service.Schedule(Reminder(200, QStringLiteral("丙")));

  QStringList order;
  for (const auto& n : service.Pending()) order << n.alertBody.right(1);
  EXPECT_EQ(order, (QStringList{QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("甲")}));

  service.Cancel(first);
  // Cancelling an identifier that is not pending changes nothing.
  service.Cancel(QStringLiteral("no such notification"));
  Restart();
  EXPECT_EQ(LocalNotifications::Instance().Pending().size(), 2);
  // 400 seconds passes both remaining fire dates, and the reminders arrive in fire-date order.
  VirtualClock().Advance(400);
  ASSERT_EQ(delivered.size(), 2);
  EXPECT_EQ(delivered[0].alertBody.right(1), QStringLiteral("乙"));
  EXPECT_EQ(delivered[1].alertBody.right(1), QStringLiteral("丙"));

  LocalNotifications::Instance().Schedule(Reminder(100, QStringLiteral("丁")));
  // CancelAll drops the new reminder, and the restart shows that the cancel was saved.
  LocalNotifications::Instance().CancelAll();
  Restart();
  EXPECT_TRUE(LocalNotifications::Instance().Pending().isEmpty());
  VirtualClock().Advance(1000);
  EXPECT_EQ(delivered.size(), 2);
}

// A first start clears notifications and badge that a fresh home does not have: nothing is
// written for it. A change is written as ever.
TEST_F(ServicesLocalNotificationsTest, ClearingWhatIsAlreadyClearWritesNothing) {
  // Neither call changes anything on a fresh service, so no file is written. Going from 3 back to
  // 0 is a change, and the restart reads it back.
  auto& service = LocalNotifications::Instance();
  service.CancelAll();
  service.SetIconBadgeNumber(0);
  EXPECT_FALSE(QFile::exists(LocalNotifications::FilePath()));

  service.SetIconBadgeNumber(3);
  service.SetIconBadgeNumber(0);
  Restart();
  EXPECT_EQ(LocalNotifications::Instance().IconBadgeNumber(), 0);
}

TEST_F(ServicesLocalNotificationsTest, AFarFireDateWaitsWithoutFiringEarly) {
  // Further away than a single timer can wait in milliseconds.
  LocalNotifications::Instance().Schedule(Reminder(40.0 * 24 * 3600, QStringLiteral("年检")));
  // 40 days is 3,456,000,000 ms, more than the 2,147,483,647 ms a signed 32-bit interval holds.
  // Even so, nothing fires one second early, and the last second fires the reminder.
  VirtualClock().Advance(40.0 * 24 * 3600 - 1);
  EXPECT_TRUE(delivered.isEmpty());
  VirtualClock().Advance(1);
  EXPECT_EQ(delivered.size(), 1);
}

TEST_F(ServicesLocalNotificationsTest, HandlerMayScheduleAndCancelWhileBeingCalled) {
  // The handler cancels the reminder it is handed. On its first call it also schedules another
  // reminder 10 seconds out, which the second Advance delivers.
  LocalNotifications::Instance().SetDeliveryHandler([this](const LocalNotification& n) {
    delivered.append(n);
    LocalNotifications::Instance().Cancel(n.identifier);
    if (delivered.size() == 1) LocalNotifications::Instance().Schedule(Reminder(10, QStringLiteral("再")));
  });
  LocalNotifications::Instance().Schedule(Reminder(10, QStringLiteral("首")));
  VirtualClock().Advance(10);
  VirtualClock().Advance(10);
  ASSERT_EQ(delivered.size(), 2);
  EXPECT_EQ(delivered[1].alertBody.right(1), QStringLiteral("再"));
}

}  // namespace
