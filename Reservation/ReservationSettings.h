#pragma once

#include <QGeoCoordinate>

// Settings of the reservation pages.
class ReservationSettings {
 public:
  // Where the pages centre when they know no better: VEHICLE_OFFICE_DEFAULT_POSITION ("lat,lon"),
  // else the build's served city's centre.
  static QGeoCoordinate DefaultPosition();
};
