#pragma once

#include <QGeoCoordinate>
#include <QList>
#include <optional>

namespace platform {

// Great-circle distance on a sphere of the earth's mean radius.
double DistanceInMetres(const QGeoCoordinate& a, const QGeoCoordinate& b);

// A part of the map: its centre and its spans in degrees.
struct CoordinateRegion {
  QGeoCoordinate center;
  double latitudeDelta = 0;
  double longitudeDelta = 0;

  // The smallest region holding every coordinate: centre the midpoint of the extremes, spans
  // their differences (one coordinate gives spans of 0). None for an empty list, which has no
  // extremes to take.
  static std::optional<CoordinateRegion> Enclosing(const QList<QGeoCoordinate>& coordinates);

  bool operator==(const CoordinateRegion& other) const {
    return center == other.center && latitudeDelta == other.latitudeDelta && longitudeDelta == other.longitudeDelta;
  }
};

}  // namespace platform
