#pragma once

#include <QGeoCoordinate>
#include <QString>

// Settings of the reservation pages.
class ReservationSettings {
 public:
  // Where the pages centre when they know no better: VEHICLE_OFFICE_DEFAULT_POSITION ("lat,lon"),
  // else the build's served city's centre.
  static QGeoCoordinate DefaultPosition();
  // The one e-mail address every office booking sends (VEHICLE_OFFICE_BOOKING_EMAIL).
  static QString BookingEmail();
};
