#pragma once

#include "platform/ui/WeakDelegate.h"

namespace platform {

class AlertView;

// What an alert tells its delegate. Every method is optional.
class AlertViewDelegate : public DelegateBase {
 public:
  // The user tapped the button at `index` (buttons count from 0 in the order given).
  virtual void ClickedButtonAtIndex(AlertView* alert, int index) {}
  // The alert went away, after a tap or by code.
  virtual void DidDismissWithButtonIndex(AlertView* alert, int index) {}
};

}  // namespace platform
