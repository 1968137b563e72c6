#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace testing_support {

// The user information of a reservation reminder, every key the booking page puts in it.
QVariantMap BookingReminderUserInfo();

// The bytes of LocalNotifications.plist holding `count` reservation reminders as the app keeps
// them, due from an hour on, a minute apart: one is scheduled through the service (in the test's
// home, which holds no list yet) and its record repeated, each with an identifier of its own.
QByteArray KeptReminders(int count);

// Writes `bytes` to the Library file `name`; false when it could not.
bool WriteLibraryFile(const QString& name, const QByteArray& bytes);

// The files set aside beside the Library file `name` because it could not be read, by name.
QStringList SetAsideFiles(const QString& name);

}  // namespace testing_support
