#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace platform {

enum class SwipeDirection { Right, Left, Up, Down };

// A finger moved at least 30 points mostly in one direction before it lifted.
class SwipeGestureRecognizer : public GestureRecognizer {
 public:
  SwipeGestureRecognizer(QWidget* view, SwipeDirection direction, Action action = {});

  SwipeDirection Direction() const { return direction_; }
  void SetDirection(SwipeDirection direction) { direction_ = direction; }
  void TouchMoved(const Touch& touch, qint64 timeMs) override;
  void TouchEnded(const Touch& touch, qint64 timeMs) override;

 private:
  SwipeDirection direction_;
};

}  // namespace platform
