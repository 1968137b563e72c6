#pragma once

#include "platform/ui/WeakDelegate.h"

// What a photo view asks of the materials page that holds it. Views keep their page watched,
// never owned.
class PhotoItemViewOwner : public platform::DelegateBase {
 public:
  // Lays the page's photo views out again from their current heights.
  virtual void SetMainViewFram() = 0;
};
