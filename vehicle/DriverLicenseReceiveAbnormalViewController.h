#pragma once

#include "platform/ui/ViewController.h"

namespace platform {
class Label;
}  // namespace platform

// The abnormal-licence page: a placeholder paragraph and two actions, each opening its page of
// handling steps.
class DriverLicenseReceiveAbnormalViewController : public platform::ViewController {
 public:
  enum Tags { kWriteOffButtonTag = 11, kUnLockButtonTag = 12 };

  explicit DriverLicenseReceiveAbnormalViewController(const QString& nibName);
  ~DriverLicenseReceiveAbnormalViewController() override;

  void SetTipString(const QString& text) { FTipString = text; }

  void LoadView() override;
  void viewDidLoad() override;

  void WriteOffButton();
  void UnLockButton();

  QString FTipString;
  platform::Label* FInfoLabel = nullptr;
  QWidget* FButtonView = nullptr;

 private:
  void OpenSteps(const QString& title);
};
