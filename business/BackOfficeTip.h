#pragma once

#include <functional>

#include "platform/ui/View.h"

// The confirmation of a cancellation at the office ("BackOfficeTip"): a text and three buttons,
// tagged 111 (close), 222 (confirm) and 333 (keep the business); each tells `closed` its tag.
class BackOfficeTip : public platform::View {
 public:
  static constexpr int kCloseTag = 111;
  static constexpr int kConfirmTag = 222;
  static constexpr int kKeepTag = 333;

  explicit BackOfficeTip(std::function<void(int tag)> closed);
};
