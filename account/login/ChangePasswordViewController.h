#pragma once

#include <QString>

#include "account/login/UserInformationObject.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"

class QWidget;

namespace platform {
class ScrollView;
class TextField;
}  // namespace platform

// The password change of the logged-in user: checked here, sent by the user record; after a
// successful change the user is logged out and asked to log in with the new password.
class ChangePasswordViewController : public platform::ViewController,
                                     public platform::TextFieldDelegate,
                                     public platform::AlertViewDelegate,
                                     public UpdatePassWordOverDelegate {
 public:
  explicit ChangePasswordViewController(const QString& nibName);

  void LoadView() override;
  void viewDidLoad() override;

  void NextButtonDown();
  void resignFirstResponder();
  void MessageError(platform::TextField* field, const QString& message, int seconds);

  void UpdatePassWordOver() override;
  void UpdatePassWordOverError(const QString& text) override;

  void DidBeginEditing(platform::TextField* field) override;
  void ClickedButtonAtIndex(platform::AlertView* alert, int index) override;

  // Outlets.
  QWidget* FMainView = nullptr;
  platform::ScrollView* FMainScrollView = nullptr;
  platform::TextField* FOldPasswordTextField = nullptr;
  platform::TextField* FNewPasswordTextFiel = nullptr;
  platform::TextField* FConfirmPasswordTextField = nullptr;

  enum Tags { kNextButtonTag = 41 };
};
