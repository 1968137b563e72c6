#pragma once

#include "platform/ui/View.h"

// The strip in the main screen's title bar, as the main view controller drives it: it refreshes
// its content and opens or closes the vertical menu. The weather strip is the one the app has.
class TitleStrip : public platform::View {
 public:
  using platform::View::View;

  // Fetches what the strip shows (again).
  virtual void GetWeather() = 0;
  // Opens the vertical menu when closed, closes it when open.
  virtual void ShowVerticalMenuView() = 0;

  bool IsShowVerticalMenuViewBool = false;
};
