#pragma once

#include <QString>

// A call the citizen asked for, through the system's dialler. Where the device cannot place it
// (a desktop without a handler for tel:), the citizen is told so, with the number to dial on a
// phone instead; where there is no number at all, that there is none.
class PhoneCall {
 public:
  static constexpr const char* kNoNumberText = "暂无可拨打的电话号码";

  // The device's answer comes later; the window goes on meanwhile. Nothing of the caller is
  // kept, so a screen gone by then is never reached.
  static void Dial(const QString& number);
};
