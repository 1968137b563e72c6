#pragma once

#include <QString>

// A call the citizen asked for, through the system's dialler. Where the device cannot place it
// (a desktop without a handler for tel:), the citizen is told so, with the number to dial on a
// phone instead.
class PhoneCall {
 public:
  // True when the system took the call.
  static bool Dial(const QString& number);
};
