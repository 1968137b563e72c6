#pragma once

#include "platform/ui/WeakDelegate.h"

namespace platform {

class GestureRecognizer;
struct Touch;

// What a gesture recognizer asks its delegate. Every method is optional.
class GestureRecognizerDelegate : public DelegateBase {
 public:
  // Asked when a finger comes down inside the recognizer's view; refusing leaves the touch to
  // the views alone.
  virtual bool ShouldReceiveTouch(GestureRecognizer* recognizer, const Touch& touch) { return true; }
};

}  // namespace platform
