/*
 * Computes great-circle distances with the haversine formula, and the latitude and longitude
 * bounding box of a list of coordinates.
 */
#include "platform/core/Geo.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr double kEarthRadiusMetres = 6371008.8;
constexpr double kRadiansPerDegree = M_PI / 180.0;
}  // namespace

double DistanceInMetres(const QGeoCoordinate& a, const QGeoCoordinate& b) {
  const double lat1 = a.latitude() * kRadiansPerDegree;
  const double lat2 = b.latitude() * kRadiansPerDegree;
  const double dLat = lat2 - lat1;
  const double dLon = (b.longitude() - a.longitude()) * kRadiansPerDegree;
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(lat1) * std::cos(lat2) * std::sin(dLon / 2) * std::sin(dLon / 2);
  // The clamp keeps rounding from pushing sqrt(h) just above 1 for nearly antipodal points, where
  // asin would give NaN.
  return 2 * kEarthRadiusMetres * std::asin(std::min(1.0, std::sqrt(h)));
}

std::optional<CoordinateRegion> CoordinateRegion::Enclosing(const QList<QGeoCoordinate>& coordinates) {
  if (coordinates.isEmpty()) return std::nullopt;
  // The extremes start at the far ends of the valid ranges so the first coordinate replaces all
  // four; points (10, 20) and (30, 60) give centre (20, 40), spans 20 and 40.
  double minLat = 90, maxLat = -90, minLon = 180, maxLon = -180;
  for (const QGeoCoordinate& c : coordinates) {
    minLat = std::min(minLat, c.latitude());
    maxLat = std::max(maxLat, c.latitude());
    minLon = std::min(minLon, c.longitude());
    maxLon = std::max(maxLon, c.longitude());
  }
  CoordinateRegion region;
  region.center = QGeoCoordinate((minLat + maxLat) / 2, (minLon + maxLon) / 2);
  region.latitudeDelta = maxLat - minLat;
  region.longitudeDelta = maxLon - minLon;
  return region;
}

}  // namespace platform
