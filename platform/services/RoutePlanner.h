#pragma once

#include <QGeoCoordinate>
#include <functional>
#include <memory>

#include "platform/core/Guard.h"
#include "platform/services/DrivingRoute.h"

namespace platform {

// Plans driving routes. One instance per process; RouteSearch is how pages ask it. Production:
// DirectRoutePlanner; tests install RecordingRoutePlanner.
class RoutePlanner {
 public:
  // Result error codes: 0 is success.
  static constexpr int kNoError = 0;
  static constexpr int kResultNotFound = 2;

  using Answer = std::function<void(const DrivingRouteResult& result, int errorCode)>;

  virtual ~RoutePlanner() = default;

  static RoutePlanner& Instance();
  static void Install(std::unique_ptr<RoutePlanner> planner);
  static std::unique_ptr<RoutePlanner> Production();

  // False when the request cannot be sent; otherwise `answer` runs later, unless the guard's
  // owner is gone by then.
  virtual bool PlanDriving(const QGeoCoordinate& start, const QGeoCoordinate& end, Guard guard, Answer answer) = 0;
};

}  // namespace platform
