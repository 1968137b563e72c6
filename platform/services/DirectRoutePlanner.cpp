/*
 * Plans driving routes without a routing service. A JSON script read at construction supplies
 * ready routes. RouteBetween uses the first one whose end lies within kScriptMatchMetres of the
 * asked end, with the asked start and end put in; otherwise it builds a straight two-step route.
 * PlanDriving hands that single route to answer through RunLoop::Post with the guard.
 */
#include "platform/services/DirectRoutePlanner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "platform/core/Files.h"
#include "platform/core/Geo.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"

namespace platform {

namespace {

// Reads [latitude, longitude] as two numbers, e.g. [39.9, 116.4]; any other shape gives an invalid
// coordinate, which the callers drop.
QGeoCoordinate CoordinateOf(const QJsonValue& value) {
  const QJsonArray pair = value.toArray();
  if (pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble()) return QGeoCoordinate();
  return QGeoCoordinate(pair[0].toDouble(), pair[1].toDouble());
}

}  // namespace

DirectRoutePlanner::DirectRoutePlanner(const QString& scriptPath) {
  if (!scriptPath.isEmpty()) LoadScript(scriptPath);
}

// Expects {"Routes": [{"End", "Steps": [{"Instruction", "Direction", "Points"}], "WayPoints":
// [{"Point", "Name"}]}]}; an unreadable file or a non-object document is logged and adds no
// routes.
void DirectRoutePlanner::LoadScript(const QString& path) {
  const auto bytes = ReadFile(path);
  const QJsonDocument document = bytes ? QJsonDocument::fromJson(*bytes) : QJsonDocument();
  if (!document.isObject()) {
    Log(QStringLiteral("routes: cannot read the script %1").arg(path));
    return;
  }
  for (const QJsonValue& routeValue : document.object().value(QStringLiteral("Routes")).toArray()) {
    const QJsonObject object = routeValue.toObject();
    DrivingRoute route;
    route.terminal.location = CoordinateOf(object.value(QStringLiteral("End")));
    for (const QJsonValue& stepValue : object.value(QStringLiteral("Steps")).toArray()) {
      const QJsonObject stepObject = stepValue.toObject();
      RouteStep step;
      step.entranceInstruction = stepObject.value(QStringLiteral("Instruction")).toString();
      // Values of 0 and up land in 0..11, e.g. 14 becomes 2; a negative value keeps its sign under
      // C++'s %.
      step.direction = stepObject.value(QStringLiteral("Direction")).toInt() % 12;
      for (const QJsonValue& point : stepObject.value(QStringLiteral("Points")).toArray()) {
        const QGeoCoordinate c = CoordinateOf(point);
        if (c.isValid()) step.points.append(c);
      }
      // Steps without a valid point are dropped; the first point becomes the step's entrance.
      if (step.points.isEmpty()) continue;
      step.entrance.location = step.points.first();
      route.steps.append(step);
    }
    for (const QJsonValue& wayValue : object.value(QStringLiteral("WayPoints")).toArray()) {
      const QJsonObject wayObject = wayValue.toObject();
      const QGeoCoordinate point = CoordinateOf(wayObject.value(QStringLiteral("Point")));
      if (point.isValid()) route.wayPoints.append({point, wayObject.value(QStringLiteral("Name")).toString()});
    }
    // Only routes with a valid end and at least one step are kept, which RouteBetween relies on
    // when it reads steps.first() and its points.first().
    if (route.terminal.location.isValid() && !route.steps.isEmpty()) scripted_.append(route);
  }
}

int DirectRoutePlanner::DirectionBetween(const QGeoCoordinate& from, const QGeoCoordinate& to) {
  double azimuth = from.azimuthTo(to);
  if (!std::isfinite(azimuth)) azimuth = 0;
  // Twelve 30-degree sectors, rounded to the nearest: 75° gives lround(2.5) = 3, and 350° gives
  // 12, which wraps to 0; a non-finite azimuth counts as 0.
  return static_cast<int>(std::lround(azimuth / 30.0)) % 12;
}

DrivingRoute DirectRoutePlanner::RouteBetween(const QGeoCoordinate& start, const QGeoCoordinate& end) const {
  for (const DrivingRoute& scripted : scripted_) {
    if (DistanceInMetres(scripted.terminal.location, end) > kScriptMatchMetres) continue;
    DrivingRoute route = scripted;
    route.starting.location = start;
    route.terminal.location = end;
    RouteStep& first = route.steps.first();
    first.entrance.location = start;
    // The start is added as the first point unless the scripted route already begins there.
    if (first.points.first() != start) first.points.prepend(start);
    return route;
  }
  DrivingRoute route;
  route.starting.location = start;
  route.terminal.location = end;
  RouteStep leave;
  leave.entrance.location = start;
  leave.direction = DirectionBetween(start, end);
  leave.entranceInstruction =
      QStringLiteral("从起点出发，行驶%1米").arg(static_cast<qint64>(std::lround(DistanceInMetres(start, end))));
  leave.points = {start, end};
  RouteStep arrive;
  arrive.entrance.location = end;
  arrive.direction = leave.direction;
  arrive.entranceInstruction = QStringLiteral("到达终点");
  arrive.points = {end};
  route.steps = {leave, arrive};
  return route;
}

bool DirectRoutePlanner::PlanDriving(const QGeoCoordinate& start, const QGeoCoordinate& end, Guard guard,
                                     Answer answer) {
  // Invalid coordinates return false, and answer is never called.
  if (!start.isValid() || !end.isValid()) return false;
  DrivingRouteResult result;
  result.routes.append(RouteBetween(start, end));
  RunLoop::Post(std::move(guard), [answer = std::move(answer), result] { answer(result, kNoError); });
  return true;
}

}  // namespace platform
