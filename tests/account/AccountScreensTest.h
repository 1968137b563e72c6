#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "account/login/LoginProcessObject.h"
#include "account/login/LoginViewController.h"
#include "account/login/UserInformationObject.h"
#include "platform/core/ManualClock.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Responder.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toast.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "tests/support/AppHarness.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/TestSupport.h"

// A screen that asks for a login, and the personal centre as the login process sees it.
class AskingScreen : public platform::ViewController {
 public:
  using platform::ViewController::ViewController;
};
class PersonalCentreScreen : public platform::ViewController {
 public:
  using platform::ViewController::ViewController;
};

// The app launched to its main screen against the stand-in, with what the account screens'
// tests add: screens pushed under a probe nib name, and a login through the login screen.
class AccountScreensTest : public testing_support::MainScreenTest {
 protected:
  void TearDown() override {
    MainScreenTest::TearDown();
    LoginProcessObject::SetPersonalViewControllerFactory(nullptr);
  }

  template <class T>
  std::shared_ptr<T> Show() {
    return Push<T>(QStringLiteral("Probe"));
  }

  std::shared_ptr<LoginViewController> OpenLogin(int type, bool needBackRootView) {
    LoginProcessObject::GetLoginProcessObject()->ShowLoginViewWithLoginViewType(type, needBackRootView);
    Settle();
    return Top<LoginViewController>();
  }

  // Fills the login screen as a person would and taps its login button.
  void SubmitLogin(LoginViewController& login, const QString& account, const QString& password) {
    login.FPhoneNumberTextField->SetText(QString());
    login.FPasswordTextField->SetText(QString());
    platform::UserActions::Tap(login.FPhoneNumberTextField);
    platform::UserActions::TypeText(login.FPhoneNumberTextField, account);
    platform::UserActions::Tap(login.FPasswordTextField);
    platform::UserActions::TypeText(login.FPasswordTextField, password);
    platform::UserActions::Tap(Button(login.View(), LoginViewController::kLoginButtonTag));
  }

  // Logs in through the login screen (type 1 from wherever the app is) and waits for it. Hides
  // the record-level login of the main-screen fixture: these tests go through the screen.
  bool LogIn(const QString& account, const QString& password) {
    auto login = OpenLogin(LoginProcessObject::BackToAskingScreen, false);
    if (!login) return false;
    SubmitLogin(*login, account, password);
    const bool done = testing_support::RunUntil([this] { return User().GetIsLogin() && !Top<LoginViewController>(); });
    Settle();
    return done;
  }

  static platform::Button* Button(QWidget* root, int tag) { return platform::ViewWithTag<platform::Button>(root, tag); }

  // The back arrow of the title bar.
  platform::Button* BackArrow() { return Main().FLeftButtonView()->findChild<platform::Button*>(); }

  // Waits until the short messages on screen have gone.
  static void WaitForMessagesToGo() {
    testing_support::RunUntil([] { return platform::Toast::VisibleMessages().isEmpty(); }, 10);
  }
  static bool IsFirstResponder(platform::TextField* field) { return field && field->IsFirstResponder(); }
};
