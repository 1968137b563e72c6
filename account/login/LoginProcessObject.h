#pragma once

#include <functional>
#include <memory>

namespace platform {
class ViewController;
}

// How any screen asks for a login: shows the login screen and, after a successful login,
// routes onward by the login type. One instance lives from the first request for a login
// until the login screen goes away.
class LoginProcessObject : public std::enable_shared_from_this<LoginProcessObject> {
 public:
  // After the login: 0 opens the personal centre, 1 returns to the screen that asked.
  enum LoginViewType { PersonalCenterAfterLogin = 0, BackToAskingScreen = 1 };

  LoginProcessObject() = default;

  static std::shared_ptr<LoginProcessObject> GetLoginProcessObject();
  static void LoginProcessObjectdealloc();

  // Pushes a new login screen. needBackRootView YES makes its back arrow lead home.
  void ShowLoginViewWithLoginViewType(int type, bool needBackRootView);
  // The login screen's success: routes by FLoginViewType.
  void LoginSuccess();

  // Pushes the office's password recovery page: the web content screen (news folder), opened by
  // name with its page type.
  static void ShowPasswordRecovery();
  static constexpr int kPasswordRecoveryPage = 6;

  // The personal centre, made for the type-0 route (set by the personal centre's own code;
  // without one that route ends at the home screen).
  using ScreenFactory = std::function<std::shared_ptr<platform::ViewController>()>;
  static void SetPersonalViewControllerFactory(ScreenFactory factory);

  int FLoginViewType = PersonalCenterAfterLogin;
};
