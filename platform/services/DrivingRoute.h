#pragma once

#include <QGeoCoordinate>
#include <QList>
#include <QString>

namespace platform {

// A driving route as the route search reports it.
struct RouteNode {
  QGeoCoordinate location;
  QString title;
};

struct RouteStep {
  RouteNode entrance;
  QString entranceInstruction;
  int direction = 0;  // 0 to 11: the heading in steps of 30 degrees clockwise from north
  QList<QGeoCoordinate> points;
};

struct RouteWayPoint {
  QGeoCoordinate point;
  QString name;
};

struct DrivingRoute {
  RouteNode starting;
  RouteNode terminal;
  QList<RouteStep> steps;
  QList<RouteWayPoint> wayPoints;
};

struct DrivingRouteResult {
  QList<DrivingRoute> routes;
};

}  // namespace platform
