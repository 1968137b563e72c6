#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "platform/services/LocalNotifications.h"

namespace testing_support {

// The user information of a reservation reminder, every key the booking page puts in it.
QVariantMap BookingReminderUserInfo();

// A reservation reminder as the booking page schedules it, due in an hour.
platform::LocalNotification BookingReminder();

// The bytes of LocalNotifications.plist holding `count` copies of `reminder` as the app keeps
// them, due from its fire date on, a minute apart: it is scheduled through the service (in the
// test's home, which holds no list yet) and its record repeated, each with an identifier of its own.
QByteArray KeptReminders(int count, const platform::LocalNotification& reminder = BookingReminder());

// Writes `bytes` to the Library file `name`; false when it could not.
bool WriteLibraryFile(const QString& name, const QByteArray& bytes);

// The files set aside beside the Library file `name` because it could not be read, by name.
QStringList SetAsideFiles(const QString& name);

}  // namespace testing_support
