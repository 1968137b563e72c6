/*
 * Fills the shell's FeatureHooks with closures that create the user and message objects, read the
 * login state from the shared application delegate's user record and start message loading. It
 * then hands WeatherView, BindingGateRouting and LoginProcessObject the loaders through which they
 * reach the vertical menu, the binding gate and the personal screen. Finally it empties the screen
 * directory and lets each feature folder register its screens.
 */
#include "app/AppAssembly.h"

#include <memory>

#include "reservation/ReservationScreens.h"
#include "account/AccountScreens.h"
#include "account/binding/JumpOperationObject.h"
#include "account/login/LoginProcessObject.h"
#include "account/login/UserInformationObject.h"
#include "business/BusinessScreens.h"
#include "news/MessageHandleObject.h"
#include "news/NewsScreens.h"
#include "news/WeatherView.h"
#include "platform/ui/TableView.h"
#include "shell/AppDelegate.h"
#include "shell/FeatureHooks.h"
#include "shell/ScreenDirectory.h"
#include "shell/ShellScreens.h"
#include "menus/BindingGateRouting.h"
#include "menus/MenuScreens.h"
#include "menus/VerticalMenuView.h"
#include "vehicle/VehicleScreens.h"

namespace {

// This returns null both when no AppDelegate is shared (main clears it after the event loop ends)
// and when the delegate has no user record, so every hook below tests for null first.
std::shared_ptr<UserInformationObject> UserRecord() {
  auto app = AppDelegate::Shared();
  return app ? app->FUserInformationObject : nullptr;
}

void InstallFeatureHooks(FeatureHooks& hooks) {
  hooks.MakeUserRecord = [] { return std::make_shared<UserInformationObject>(); };
  hooks.MakeMessageHandler = [] { return std::make_shared<MessageHandleObject>(); };
  hooks.IsLoggedIn = [] {
    auto user = UserRecord();
    return user && user->GetIsLogin();
  };
  // An empty text means no account: no record, not logged in, or no account number stored.
  hooks.LoggedInAccount = [] {
    auto user = UserRecord();
    return user && user->GetIsLogin() && user->AccountNumber ? *user->AccountNumber : QString();
  };
  hooks.LogOut = [] {
    if (auto user = UserRecord()) user->LoginOut();
  };
  hooks.ShowLoginView = [](int loginViewType, bool needBackRootView) {
    LoginProcessObject::GetLoginProcessObject()->ShowLoginViewWithLoginViewType(loginViewType, needBackRootView);
  };
  // Before the main view has been entered, only the flag is set. For example, WantMessages
  // followed by MainViewEntered starts loading once, at the second call.
  hooks.WantMessages = [](MessageHandleObject& handler) {
    handler.FIsNeedLoadMessage = true;
    if (handler.FIsGetIntoMainView) handler.StartGetMessage();
  };
  // Loading starts here whatever the flag says, and the flag set here lets a later WantMessages
  // start loading at once.
  hooks.MainViewEntered = [](MessageHandleObject& handler) {
    handler.FIsGetIntoMainView = true;
    handler.StartGetMessage();
  };
  hooks.UserLoggedIn = [](MessageHandleObject& handler) { handler.GetMessageFromNetwork(); };
  hooks.MakeTitleStrip = [](QWidget* parent) -> TitleStrip* { return new WeatherView(parent); };
}

// The menus on the top floor reach into the floors below through the shell's hooks.
void InstallMenuHooks() {
  // The loader returns the menu, its button table and a close action that calls
  // VerticalMenuView::MenuWillClose. The menu is shown before InitView runs.
  WeatherView::SetVerticalMenuLoader([](QWidget* mainView) {
    auto* menu = new VerticalMenuView(mainView);
    menu->show();
    menu->InitView();
    return WeatherView::VerticalMenu{menu, menu->FButtonTableView(), [] { VerticalMenuView::MenuWillClose(); }};
  });
  // The gate has three callbacks: a jump, a second prompt and a release of the shared
  // JumpOperationObject. The personal-view flag is stored on the shared object before
  // JumpOperationFunction runs.
  BindingGateRouting::SetGate({[](bool isInPersonalView) {
                                 auto gate = JumpOperationObject::GetJumpOperationObject();
                                 gate->IsInPersonalViewBool = isInPersonalView;
                                 gate->JumpOperationFunction();
                               },
                               [](const QString& message) {
                                 JumpOperationObject::GetJumpOperationObject()->AddSecondPromptViewWithMessage(message);
                               },
                               [] { JumpOperationObject::JumpOperationObjectdealloc(); }});
  // The screen is looked up by name only when the factory is called, so registering the screens
  // later in AssembleApp still comes in time.
  LoginProcessObject::SetPersonalViewControllerFactory(
      [] { return ScreenDirectory::Shared().Make(QStringLiteral("PersonalViewController")); });
}

}  // namespace

void AssembleApp() {
  InstallFeatureHooks(FeatureHooks::Shared());
  InstallMenuHooks();

  ScreenDirectory& directory = ScreenDirectory::Shared();
  // Entries from an earlier call are dropped before the feature folders register again.
  directory.Clear();
  RegisterShellScreens(directory);
  RegisterAccountScreens(directory);
  RegisterBusinessScreens(directory);
  RegisterVehicleScreens(directory);
  RegisterReservationScreens(directory);
  RegisterNewsScreens(directory);
  RegisterMenuScreens(directory);
}
