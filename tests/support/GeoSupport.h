#pragma once

#include <QGeoCoordinate>
#include <cmath>

#include "platform/core/Geo.h"

namespace testing_support {

// The point `metres` due north of `from`, at least that far by DistanceInMetres (rounding never
// leaves it a hair short of a threshold).
inline QGeoCoordinate MetresNorthOf(const QGeoCoordinate& from, double metres) {
  QGeoCoordinate to(from.latitude() + metres / 6371008.8 * 180.0 / M_PI, from.longitude());
  while (platform::DistanceInMetres(from, to) < metres) to.setLatitude(std::nextafter(to.latitude(), 90.0));
  return to;
}

}  // namespace testing_support
