#pragma once

#include "platform/services/DrivingRoute.h"
#include "platform/ui/WeakDelegate.h"

namespace platform {

class RouteSearch;

class RouteSearchDelegate : public DelegateBase {
 public:
  // errorCode 0: the result holds at least one route.
  virtual void onGetDrivingRouteResult(RouteSearch* search, const DrivingRouteResult& result, int errorCode) {}
};

}  // namespace platform
