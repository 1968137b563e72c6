/*
 * Builds fixture data for the app's kept reminders and Library files. It provides a sample
 * reservation reminder and its user information, the plist bytes holding many copies of one
 * reminder, a writer for a Library file, and a lister of files set aside beside one. KeptReminders
 * gets the exact record layout by scheduling through the real LocalNotifications service and
 * reading back what it wrote, then removes that file and returns the bytes for the caller to
 * write.
 */
#include "tests/support/KeptFiles.h"

#include <QDir>
#include <QFile>

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

QVariantMap BookingReminderUserInfo() {
  return {{"UserName", QStringLiteral("柯岚")},
          {"IDCard", "990104199001011248"},
          {"phoneNumber", "13900000000"},
          {"LicenseNumber", "A12345"},
          {"PlateType", "02"},
          {"ReservationTime", "10:00-11:00"},
          {"ReservationDate", QStringLiteral("2026年12月12日")},
          {"MachineId", "0f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0"},
          {"Mailbox", "booking@example.org"},
          {"MajorTypesBusiness", 1},
          {"BusinessID", 3},
          {"SiteID", 7},
          {"IsRead", 0}};
}

platform::LocalNotification BookingReminder() {
  platform::LocalNotification reminder;
  // Due an hour after the virtual clock's now, not the wall clock's.
  reminder.fireDate = VirtualClock().Now().addSecs(3600);
  reminder.alertBody = QStringLiteral("您已经成功预约维斯科尔东站补领驾驶证业务，办事时间为：2026年12月12日10:00-11:00，请按预约时间办理， 逾期作废。");
  reminder.applicationIconBadgeNumber = 1;
  reminder.soundName = QStringLiteral("default");
  reminder.userInfo = BookingReminderUserInfo();
  return reminder;
}

QByteArray KeptReminders(int count, const platform::LocalNotification& reminder) {
  const QString path = platform::LocalNotifications::FilePath();
  QVariantMap one;
  {
    platform::LocalNotifications service;
    service.Schedule(reminder);
    // If the file cannot be read, the map is empty and each copy below holds only Identifier and
    // FireDate.
    one = platform::ReadPlist(path).value_or(QVariant()).toMap();
  }
  // The scheduled file is removed so the test home holds no list until the caller writes these
  // bytes.
  QFile::remove(path);
  const QString listKey = QStringLiteral("Notifications");
  const QVariantMap record = one.value(listKey).toList().value(0).toMap();
  QVariantList records;
  for (int i = 0; i < count; ++i) {
    QVariantMap copy = record;
    // For an identifier X, the copies become X-0, X-1, ... with fire dates 0, 60, 120 s after the
    // original's; a count of 0 gives an empty list.
    copy["Identifier"] = record.value("Identifier").toString() + QLatin1Char('-') + QString::number(i);
    copy["FireDate"] = record.value("FireDate").toDateTime().addSecs(60 * i);
    records.append(copy);
  }
  one[listKey] = records;
  return platform::PlistToXml(one);
}

bool WriteLibraryFile(const QString& name, const QByteArray& bytes) {
  return platform::WriteFileAtomically(platform::LibraryFolder() + QLatin1Char('/') + name, bytes);
}

QStringList SetAsideFiles(const QString& name) {
  QStringList paths;
  const QDir library(platform::LibraryFolder());
  // By name, which is by time: one set aside again within a second has a number after the time.
  for (const QString& entry : library.entryList({name + QStringLiteral(".unreadable-*")}, QDir::Files, QDir::Name)) {
    paths.append(library.filePath(entry));
  }
  return paths;
}

}  // namespace testing_support
