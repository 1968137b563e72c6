/*
 * Queues each accepted driving request with its guard and answer, and answers them oldest first
 * when the test calls Answer.
 */
#include "platform/services/RecordingRoutePlanner.h"

namespace platform {

RecordingRoutePlanner& RecordingRoutePlanner::InstallNew() {
  auto recorder = std::make_unique<RecordingRoutePlanner>();
  RecordingRoutePlanner& ref = *recorder;
  RoutePlanner::Install(std::move(recorder));
  return ref;
}

bool RecordingRoutePlanner::PlanDriving(const QGeoCoordinate& start, const QGeoCoordinate& end, Guard guard,
                                        RoutePlanner::Answer answer) {
  // A refused request is neither recorded nor queued: the caller gets false and never an answer.
  if (refusing_) return false;
  requests_.append({start, end});
  pending_.append({std::move(guard), std::move(answer)});
  return true;
}

bool RecordingRoutePlanner::Answer(const DrivingRouteResult& result, int errorCode) {
  if (pending_.isEmpty()) return false;
  // The request leaves the queue even when its answer is dropped; two requests and one Answer
  // leave PendingCount at 1.
  Pending next = pending_.takeFirst();
  if (next.guard.Alive() && next.answer) next.answer(result, errorCode);
  return true;
}

}  // namespace platform
