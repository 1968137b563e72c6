/*
 * Reads the two reservation settings from platform::Settings, each with its own fallback.
 */
#include "reservation/ReservationSettings.h"

#include "platform/core/Settings.h"
#include "platform/services/Location.h"

QGeoCoordinate ReservationSettings::DefaultPosition() {
  const QGeoCoordinate configured =
      platform::Location::ParseCoordinate(platform::Settings::Value(QStringLiteral("VEHICLE_OFFICE_DEFAULT_POSITION")));
  // Any value that does not parse to a valid coordinate falls back to the platform's default
  // coordinate.
  return configured.isValid() ? configured : platform::Location::DefaultCoordinate();
}

QString ReservationSettings::BookingEmail() {
  return platform::Settings::Value(QStringLiteral("VEHICLE_OFFICE_BOOKING_EMAIL"), QStringLiteral("booking@office.example"));
}
