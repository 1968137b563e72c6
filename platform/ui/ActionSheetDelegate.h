#pragma once

#include "platform/ui/WeakDelegate.h"

namespace platform {

class ActionSheet;

// What an action sheet tells its delegate. Every method is optional.
class ActionSheetDelegate : public DelegateBase {
 public:
  virtual void ClickedButtonAtIndex(ActionSheet* sheet, int index) {}
  virtual void DidDismissWithButtonIndex(ActionSheet* sheet, int index) {}
};

}  // namespace platform
