#pragma once

#include <QGeoCoordinate>
#include <QList>

#include "platform/services/RoutePlanner.h"

namespace platform {

// The route planner for tests: keeps every request and answers when the test says so.
class RecordingRoutePlanner : public RoutePlanner {
 public:
  struct Request {
    QGeoCoordinate start;
    QGeoCoordinate end;
  };

  // Installs a fresh recorder as the process's planner and returns it.
  static RecordingRoutePlanner& InstallNew();

  bool PlanDriving(const QGeoCoordinate& start, const QGeoCoordinate& end, Guard guard, Answer answer) override;

  // Every request sent, in order (refused ones are not sent).
  const QList<Request>& Requests() const { return requests_; }
  int PendingCount() const { return static_cast<int>(pending_.size()); }
  // Refuse to send (as a search that cannot go out).
  void SetRefusing(bool refusing) { refusing_ = refusing; }
  // Answers the oldest waiting request; false when none waits. The answer is dropped when the
  // asker is gone.
  bool Answer(const DrivingRouteResult& result, int errorCode = kNoError);
  bool AnswerRoute(const DrivingRoute& route) { return Answer(DrivingRouteResult{{route}}); }

 private:
  struct Pending {
    Guard guard;
    RoutePlanner::Answer answer;
  };
  QList<Request> requests_;
  QList<Pending> pending_;
  bool refusing_ = false;
};

}  // namespace platform
