#pragma once

#include <QString>

#include "account/login/UserInformationObject.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"

class QWidget;

namespace platform {
class ImageView;
class Label;
class ScrollView;
class TextField;
}  // namespace platform

// The login screen: mobile number and password, handed to the user record; on success the
// login process routes onward. Leads to the forgotten-password page and to registration.
class LoginViewController : public platform::ViewController,
                            public platform::TextFieldDelegate,
                            public loginOverDelegate {
 public:
  explicit LoginViewController(const QString& nibName);
  ~LoginViewController() override;

  void LoadView() override;
  void viewDidLoad() override;

  void LoginButton();
  void PasswordButton();
  void ForgetPasswordButton();
  void RegistrationButton();
  void HiddenKeyboardButton();

  void loginOver() override;
  void LoginErrorWithCauseOfError(const QString& text) override;

  void DidBeginEditing(platform::TextField* field) override;
  void DidEndEditing(platform::TextField* field) override;

  // Outlets.
  QWidget* FMainView = nullptr;
  platform::ScrollView* FScrollView = nullptr;
  platform::TextField* FPhoneNumberTextField = nullptr;
  platform::TextField* FPasswordTextField = nullptr;
  platform::ImageView* FShowPasswordImageView = nullptr;
  platform::Label* FTipLabel = nullptr;
  platform::Label* FPhoneNumberLabel = nullptr;
  platform::Label* FPasswordLabel = nullptr;
  platform::Label* FForgetPasswordLabel = nullptr;

  bool IsShowPassword = false;

  // Tags of the form's buttons, for tests and scripted runs.
  enum Tags { kLoginButtonTag = 11, kPasswordButtonTag, kForgetPasswordButtonTag, kRegistrationButtonTag };
};
