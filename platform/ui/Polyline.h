#pragma once

#include <QGeoCoordinate>
#include <QList>

#include "platform/ui/Overlay.h"

namespace platform {

// A line through points, in order.
class Polyline : public Overlay {
 public:
  explicit Polyline(QList<QGeoCoordinate> points) : points_(std::move(points)) {}
  const QList<QGeoCoordinate>& Points() const { return points_; }

 private:
  QList<QGeoCoordinate> points_;
};

}  // namespace platform
