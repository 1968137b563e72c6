#pragma once

#include <QGeoCoordinate>
#include <memory>

#include "platform/ui/WeakDelegate.h"

namespace platform {

class RouteSearchDelegate;

// One page's route searches, sent to the route planner. Results go to the delegate while both
// the search and the delegate live.
class RouteSearch {
 public:
  RouteSearch() = default;
  RouteSearch(const RouteSearch&) = delete;
  RouteSearch& operator=(const RouteSearch&) = delete;

  void SetDelegate(RouteSearchDelegate* delegate);
  RouteSearchDelegate* Delegate() const;

  // False when the search cannot be sent (an invalid point, or the planner refuses).
  bool DrivingSearch(const QGeoCoordinate& start, const QGeoCoordinate& end);

 private:
  WeakDelegate<RouteSearchDelegate> delegate_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
