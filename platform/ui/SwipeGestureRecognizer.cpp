/*
 * Decides at lift whether a finger moved far enough, and mostly enough, in the configured
 * direction. TouchMoved only records the latest touch while tracking. TouchEnded measures the
 * whole way from the start touch to the lift, ignoring the path between, and fires Ended or Failed
 * once.
 */
#include "platform/ui/SwipeGestureRecognizer.h"

#include <cmath>

namespace platform {

namespace {
constexpr double kMinimumDistance = 30;
}  // namespace

SwipeGestureRecognizer::SwipeGestureRecognizer(QWidget* view, SwipeDirection direction, Action action)
    : GestureRecognizer(view, std::move(action)), direction_(direction) {}

void SwipeGestureRecognizer::TouchMoved(const Touch& touch, qint64) {
  if (IsTracking()) current_ = touch;
}

void SwipeGestureRecognizer::TouchEnded(const Touch& touch, qint64) {
  if (!IsTracking()) return;
  current_ = touch;
  const QPointF d = touch.globalPosition - start_.globalPosition;
  double along = 0;
  double across = 0;
  switch (direction_) {
    case SwipeDirection::Right: along = d.x(); across = d.y(); break;
    case SwipeDirection::Left: along = -d.x(); across = d.y(); break;
    case SwipeDirection::Down: along = d.y(); across = d.x(); break;
    case SwipeDirection::Up: along = -d.y(); across = d.x(); break;
  }
  // The sideways drift must stay under half the forward distance. Example for Right: moving by
  // (40, 15) gives along 40 and across 15, and 30 < 40, so Ended; moving by (40, 25) gives 50,
  // which is not under 40, so Failed.
  Fire(along >= kMinimumDistance && std::abs(across) * 2 < along ? GestureState::Ended : GestureState::Failed);
}

}  // namespace platform
