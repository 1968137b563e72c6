/*
 * Recognizes a held touch using one run-loop timer. TouchBegan arms the timer; when it expires,
 * the gesture begins and takes the touch. Moves, lifts and cancels then report Changed, Ended,
 * Cancelled or Failed. began_ records whether the timer has fired for the current touch.
 */
#include "platform/ui/LongPressGestureRecognizer.h"

#include <QLineF>

namespace platform {

namespace {
// How far, in points, the finger may drift from start_ before the press fails. This is checked
// only before the press begins.
constexpr double kSlop = 10;
}  // namespace

LongPressGestureRecognizer::LongPressGestureRecognizer(QWidget* view, Action action)
    : GestureRecognizer(view, std::move(action)) {}

// Cancelling keeps a pending timer from firing once the recognizer is gone.
LongPressGestureRecognizer::~LongPressGestureRecognizer() { timer_.Cancel(); }

void LongPressGestureRecognizer::TouchBegan(const Touch&, qint64) {
  began_ = false;
  // Any timer from an earlier touch is cancelled before a new one is armed.
  timer_.Cancel();
  timer_ = RunLoop::After(minimum_, Guard(this), [this] {
    if (!IsTracking()) return;
    began_ = true;
    // A long press that has begun owns its finger: lifting it afterwards taps nothing.
    TakeTouch();
    Fire(GestureState::Began);
  });
}

void LongPressGestureRecognizer::TouchMoved(const Touch& touch, qint64) {
  if (!IsTracking()) return;
  current_ = touch;
  if (began_) {
    Fire(GestureState::Changed);
  } else if (QLineF(start_.globalPosition, touch.globalPosition).length() > kSlop) {
    timer_.Cancel();
    Fire(GestureState::Failed);
  }
}

void LongPressGestureRecognizer::TouchEnded(const Touch& touch, qint64) {
  if (!IsTracking()) return;
  current_ = touch;
  timer_.Cancel();
  // A lift before the timer fires is a failed press, not an ended one.
  Fire(began_ ? GestureState::Ended : GestureState::Failed);
  began_ = false;
}

void LongPressGestureRecognizer::TouchCancelled() {
  timer_.Cancel();
  if (began_) Fire(GestureState::Cancelled);
  began_ = false;
  GestureRecognizer::TouchCancelled();
}

}  // namespace platform
