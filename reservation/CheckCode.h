#pragma once

#include <QString>
#include <functional>

namespace platform {
class Label;
}  // namespace platform

// The check code a citizen types before a reservation is sent: five characters of 0-9, A-Z and
// a-z, each in a label of its own, at a random place and in a random colour over a pale random
// background.
class CheckCode {
 public:
  // A uniform whole number from 0 to bound - 1.
  using Uniform = std::function<int(int bound)>;

  CheckCode() = delete;

  static Uniform SystemRandom();
  // Draws a new code into the label (its earlier characters removed) and answers it.
  static QString Draw(platform::Label* label, const Uniform& uniform);
};
