#pragma once

#include <functional>

namespace platform {

enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

// View animations as on the phone: `changes` runs at once, and every view whose frame or
// alpha it changed moves from the old value to the new one over `seconds`; then `completion`
// runs with true. Frames and the end run on the run loop, so on screen they move in real time
// and in tests the manual clock moves them (nothing has happened until the clock passes).
class Animation {
 public:
  static void Animate(double seconds, const std::function<void()>& changes,
                      std::function<void(bool finished)> completion = {},
                      AnimationCurve curve = AnimationCurve::EaseInOut, double delay = 0);
  // Animations not yet at their end.
  static int RunningCount();
};

}  // namespace platform
