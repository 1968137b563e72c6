/*
 * Sends a page's driving searches to the process's route planner and hands each answer to the
 * delegate.
 */
#include "platform/services/RouteSearch.h"

#include "platform/services/RoutePlanner.h"
#include "platform/services/RouteSearchDelegate.h"

namespace platform {

void RouteSearch::SetDelegate(RouteSearchDelegate* delegate) { delegate_.Set(delegate); }

RouteSearchDelegate* RouteSearch::Delegate() const { return delegate_.Get(); }

bool RouteSearch::DrivingSearch(const QGeoCoordinate& start, const QGeoCoordinate& end) {
  // An invalid start or end is refused before the planner sees it.
  if (!start.isValid() || !end.isValid()) return false;
  // The lambda captures this, and the guard made from alive_ drops any answer that arrives after
  // this search is destroyed.
  return RoutePlanner::Instance().PlanDriving(start, end, Guard(alive_),
                                              [this](const DrivingRouteResult& result, int errorCode) {
                                                // The delegate is looked up when the answer arrives,
                                                // so the one set at that time hears it, and none
                                                // does if it is gone.
                                                if (auto* delegate = delegate_.Get())
                                                  delegate->onGetDrivingRouteResult(this, result, errorCode);
                                              });
}

}  // namespace platform
