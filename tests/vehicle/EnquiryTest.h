#pragma once

#include "platform/ui/LoadingOverlay.h"
#include "shell/ScreenDirectory.h"
#include "tests/support/MainScreenTest.h"

namespace testing_support {

// The enquiry screens' fixture: the main screen and a wait for the requests' answers.
class EnquiryTest : public MainScreenTest {
 protected:
  // Waits until no loading overlay is left (requests answered).
  static bool Answered() {
    return RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
  }
};

}  // namespace testing_support
