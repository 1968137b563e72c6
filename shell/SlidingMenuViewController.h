#pragma once

#include <QStringList>

#include "platform/ui/ViewController.h"

namespace platform {
class ScrollView;
}

// A side menu of fifteen convenience services that are not available yet: every button only
// says so. Nothing opens it for now.
class SlidingMenuViewController : public platform::ViewController {
 public:
  explicit SlidingMenuViewController(const QString& nibName);
  ~SlidingMenuViewController() override;

  void LoadView() override;
  void viewDidLoad() override;

  // The buttons' actions by name, in menu order ("PhoneButtonDown", "HomeButtonDown", ...);
  // each button carries its action's name as object name.
  static QStringList ActionNames();
  // What every button does: an alert that the service is still being built.
  void ShowFunctionUnderDevelopment();

  platform::ScrollView* FButtonScrollView = nullptr;
};
