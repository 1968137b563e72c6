#pragma once

#include <QVariant>
#include <functional>
#include <memory>

#include "platform/ui/ViewController.h"
#include "shell/ScreenDirectory.h"
#include "tests/support/MainScreenTest.h"

namespace testing_support {

// A screen standing in for one another folder registers, remembering what it was given.
class ProbeScreen : public platform::ViewController {
 public:
  explicit ProbeScreen(const QVariant& argument) : ViewController(QString()), argument(argument) {}
  QVariant argument;
};

// The enquiry screens' fixture: the main screen, and probes for the screens of other folders
// that are not registered (yet).
class EnquiryTest : public MainScreenTest {
 protected:
  // Registers a probe under the name unless the real screen is there; answers whether it did.
  static bool ProbeUnlessRegistered(const QString& name) {
    ScreenDirectory& directory = ScreenDirectory::Shared();
    if (directory.Contains(name)) return false;
    return directory.Register(name, [](const QVariant& argument) -> ScreenDirectory::Screen {
      return std::make_shared<ProbeScreen>(argument);
    });
  }
  // Waits until no loading overlay is left (requests answered).
  static bool Answered() {
    return RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
  }
};

}  // namespace testing_support
