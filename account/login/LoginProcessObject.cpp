#include "account/login/LoginProcessObject.h"

#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/ScreenDirectory.h"

namespace {

// Never destroyed: screens released during exit may still ask to drop the instance.
std::shared_ptr<LoginProcessObject>& Instance() {
  static auto* instance = new std::shared_ptr<LoginProcessObject>();
  return *instance;
}

LoginProcessObject::ScreenFactory& PersonalFactory() {
  static auto* factory = new LoginProcessObject::ScreenFactory();
  return *factory;
}

}  // namespace

std::shared_ptr<LoginProcessObject> LoginProcessObject::GetLoginProcessObject() {
  if (!Instance()) Instance() = std::make_shared<LoginProcessObject>();
  return Instance();
}

void LoginProcessObject::LoginProcessObjectdealloc() { Instance().reset(); }

void LoginProcessObject::SetPersonalViewControllerFactory(ScreenFactory factory) {
  PersonalFactory() = std::move(factory);
}

void LoginProcessObject::ShowLoginViewWithLoginViewType(int type, bool needBackRootView) {
  // A refused push destroys the new screen, which releases the shared instance.
  const auto self = shared_from_this();
  auto main = AppDelegate::SharedMainViewController();
  if (!main) return;
  // The login screen by name: it reports its success back to this object, so the two do not
  // include each other.
  auto login = ScreenDirectory::Shared().Make(QStringLiteral("LoginViewController"));
  if (!login) return;
  if (needBackRootView) main->IsLoginViewNeedBackRootView = true;
  FLoginViewType = type;
  main->PushViewController(login);
}

void LoginProcessObject::LoginSuccess() {
  // Popping the login screen releases the shared instance while this runs.
  const auto self = shared_from_this();
  auto main = AppDelegate::SharedMainViewController();
  if (!main) return;
  main->IsLoginViewNeedBackRootView = false;
  if (FLoginViewType == BackToAskingScreen) {
    main->AuditBack();
  } else if (FLoginViewType == PersonalCenterAfterLogin) {
    main->BackRootView(false);
    if (PersonalFactory()) {
      if (auto personal = PersonalFactory()()) main->PushViewController(personal);
    }
  }
}

void LoginProcessObject::ShowPasswordRecovery() {
  auto main = AppDelegate::SharedMainViewController();
  if (!main) return;
  if (auto page = ScreenDirectory::Shared().Make(QStringLiteral("ShowWebContentViewController"), kPasswordRecoveryPage))
    main->PushViewController(page);
}
