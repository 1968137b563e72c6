#pragma once

#include <QList>
#include <QString>

#include "platform/services/RoutePlanner.h"

namespace platform {

// The desktop's routing, with no road network: a scripted route when the JSON file given holds
// one whose end lies within 20 m of the destination, else the straight line in two steps (leave
// the start heading for the end; "到达终点" at the end). Answers on the next turn.
//
// Script: {"Routes": [{"End": [lat, lon], "Steps": [{"Instruction": text, "Direction": 0-11,
// "Points": [[lat, lon], ...]}, ...], "WayPoints": [{"Name": text, "Point": [lat, lon]}]}]}.
// The first step starts where the search starts.
class DirectRoutePlanner : public RoutePlanner {
 public:
  static constexpr double kScriptMatchMetres = 20;

  explicit DirectRoutePlanner(const QString& scriptPath = QString());

  bool PlanDriving(const QGeoCoordinate& start, const QGeoCoordinate& end, Guard guard, Answer answer) override;

  // The route this planner gives between the two points.
  DrivingRoute RouteBetween(const QGeoCoordinate& start, const QGeoCoordinate& end) const;
  // Heading from one point to the other in steps of 30 degrees (0 to 11).
  static int DirectionBetween(const QGeoCoordinate& from, const QGeoCoordinate& to);

 private:
  void LoadScript(const QString& path);

  QList<DrivingRoute> scripted_;
};

}  // namespace platform
