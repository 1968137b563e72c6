/*
 * A tap recognizer that fails once the finger, while moving or at the lift, is more than 10 points
 * from where it came down. Otherwise it reports Ended on the lift.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include <QLineF>

namespace platform {

namespace {
constexpr double kSlop = 10;
}  // namespace

TapGestureRecognizer::TapGestureRecognizer(QWidget* view, Action action) : GestureRecognizer(view, std::move(action)) {}

void TapGestureRecognizer::TouchMoved(const Touch& touch, qint64) {
  if (!IsTracking()) return;
  current_ = touch;
  // The distance uses global positions; a move of (6, 8) is exactly 10 and still counts.
  if (QLineF(start_.globalPosition, touch.globalPosition).length() > kSlop) Fire(GestureState::Failed);
}

void TapGestureRecognizer::TouchEnded(const Touch& touch, qint64) {
  if (!IsTracking()) return;
  current_ = touch;
  if (QLineF(start_.globalPosition, touch.globalPosition).length() > kSlop) {
    Fire(GestureState::Failed);
    return;
  }
  Fire(GestureState::Ended);
}

}  // namespace platform
