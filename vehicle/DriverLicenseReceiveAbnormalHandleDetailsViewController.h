#pragma once

#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

// The handling steps of one action ("注销绑定" or "申请解锁"): a placeholder list of numbered steps
// and a telephone button that does nothing yet.
class DriverLicenseReceiveAbnormalHandleDetailsViewController : public platform::ViewController {
 public:
  explicit DriverLicenseReceiveAbnormalHandleDetailsViewController(const QString& nibName);
  ~DriverLicenseReceiveAbnormalHandleDetailsViewController() override;

  void SetTitleString(const QString& text) { FTitileString = text; }

  void LoadView() override;
  void viewDidLoad() override;

  void PhoneButton() {}

  QString FTitileString;
  platform::Label* FTitleLabel = nullptr;
  platform::Label* FContentLabel = nullptr;
  platform::Button* FButton = nullptr;
};
