#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace platform {

// A finger down and up again without moving away: the action runs with the state Ended.
class TapGestureRecognizer : public GestureRecognizer {
 public:
  TapGestureRecognizer(QWidget* view, Action action = {});

  void TouchMoved(const Touch& touch, qint64 timeMs) override;
  void TouchEnded(const Touch& touch, qint64 timeMs) override;
};

}  // namespace platform
