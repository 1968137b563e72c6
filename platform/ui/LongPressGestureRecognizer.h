#pragma once

#include "platform/core/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"

namespace platform {

// A finger held still for the minimum duration (0.5 s, on the run loop): the action runs with
// Began, with Changed while it moves, and with Ended when it lifts. Once begun, the touch is
// the recognizer's alone: the views under the finger lose it and its lift is no tap.
class LongPressGestureRecognizer : public GestureRecognizer {
 public:
  LongPressGestureRecognizer(QWidget* view, Action action = {});
  ~LongPressGestureRecognizer() override;

  void SetMinimumPressDuration(double seconds) { minimum_ = seconds; }
  void TouchMoved(const Touch& touch, qint64 timeMs) override;
  void TouchEnded(const Touch& touch, qint64 timeMs) override;
  void TouchCancelled() override;

 protected:
  void TouchBegan(const Touch& touch, qint64 timeMs) override;

 private:
  double minimum_ = 0.5;
  bool began_ = false;
  Timer timer_;
};

}  // namespace platform
