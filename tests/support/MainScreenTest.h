#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "account/login/UserInformationObject.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadingOverlay.h"
#include "platform/ui/Toast.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "tests/support/AppHarness.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

// The app launched to its main screen against the stand-in, for tests of the screens pushed on
// the main view controller's stack.
class MainScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    // An alert raised while the previous test's app and stand-in went away is not this test's.
    DismissAlerts();
    AppHarness::MarkStartedBefore();
    harness_.LaunchToMainScreen();
    ASSERT_TRUE(App().FMainViewController);
    ASSERT_TRUE(App().FUserInformationObject);
  }
  void TearDown() override { DismissAlerts(); }
  static void DismissAlerts() {
    for (platform::AlertView* alert : platform::AlertView::VisibleAlerts()) alert->DismissWithClickedButtonIndex(0, false);
  }

  AppDelegate& App() { return harness_.App(); }
  MainViewController& Main() { return *App().FMainViewController; }
  UserInformationObject& User() { return *App().FUserInformationObject; }
  platform::OfficeService& StandIn() { return harness_.StandIn(); }

  template <class T>
  std::shared_ptr<T> Top() {
    return std::dynamic_pointer_cast<T>(Main().TopViewController());
  }
  QString Title() { return Main().FTextLabel()->Text(); }

  // Lets pushes (0.1 s), transitions (0.5 s) and animations end.
  void Settle() {
    VirtualClock().Advance(0.6);
    ProcessEvents();
  }

  // Pushes a screen made from its nib by the nib-name rule and lets it show.
  template <class T>
  std::shared_ptr<T> Push(const QString& className) {
    auto screen = std::make_shared<T>(AppDelegate::GetxibFileNameWithName(className));
    Main().PushViewController(screen);
    Settle();
    return screen;
  }

  // Logs in through the user record against the stand-in's sample account.
  bool LogIn(const QString& account = QStringLiteral("13800138000"), const QString& password = QStringLiteral("123456")) {
    User().SelectUserInfomation(account, password, {});
    const bool done = RunUntil([this] { return User().GetIsLogin() && platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
    Settle();
    return done;
  }

  static QString LastMessage() {
    const QStringList shown = platform::Toast::VisibleMessages();
    return shown.isEmpty() ? QString() : shown.last();
  }
  static platform::AlertView* LastAlert() {
    const auto alerts = platform::AlertView::VisibleAlerts();
    return alerts.isEmpty() ? nullptr : alerts.last();
  }
  static QStringList AlertMessages() {
    QStringList messages;
    for (platform::AlertView* alert : platform::AlertView::VisibleAlerts()) messages << alert->Message();
    return messages;
  }

  AppHarness harness_;
};

}  // namespace testing_support
