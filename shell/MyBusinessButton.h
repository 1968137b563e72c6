#pragma once

#include "platform/ui/Button.h"

// A button that carries its row and its action: the business list puts the row in Index and the
// action (0 pay, 1 cancel at the office, 2 details, 3 modify, 4 courier number) in Type; the
// reservation list puts the reservation's BusinessId in Index.
class MyBusinessButton : public platform::Button {
 public:
  using platform::Button::Button;

  int Index = 0;
  int Type = 0;
};
