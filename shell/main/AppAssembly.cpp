/*
 * Wires the app together at start. First it installs hooks so the weather screen and the login
 * flow can reach menu code. Then it empties the shared screen directory and has each feature
 * register its screens. Because of the Clear, a second call starts from an empty directory.
 */
#include "shell/main/AppAssembly.h"

#include "Reservation/ReservationScreens.h"
#include "account/AccountScreens.h"
#include "account/LoginProcessObject.h"
#include "business/BusinessScreens.h"
#include "news/NewsScreens.h"
#include "news/WeatherView.h"
#include "shell/ScreenDirectory.h"
#include "shell/menus/MenuScreens.h"
#include "platform/ui/TableView.h"
#include "shell/menus/VerticalMenuView.h"
#include "vehicle/VehicleScreens.h"

namespace {

// The menus on the top floor reach into the floors below through the shell's hooks.
void InstallMenuHooks() {
  // The loader builds the menu over the given main view and shows it before InitView. It hands
  // back the menu, its button table and a callback for closing.
  WeatherView::SetVerticalMenuLoader([](QWidget* mainView) {
    auto* menu = new VerticalMenuView(mainView);
    menu->show();
    menu->InitView();
    return WeatherView::VerticalMenu{menu, menu->FButtonTableView(), [] { VerticalMenuView::MenuWillClose(); }};
  });
  // The factory looks the name up each time it is called, so it builds whatever
  // RegisterMenuScreens put under that key.
  LoginProcessObject::SetPersonalViewControllerFactory(
      [] { return ScreenDirectory::Shared().Make(QStringLiteral("PersonalViewController")); });
}

}  // namespace

void AssembleApp() {
  InstallMenuHooks();
  ScreenDirectory& directory = ScreenDirectory::Shared();
  directory.Clear();
  RegisterAccountScreens(directory);
  RegisterBusinessScreens(directory);
  RegisterVehicleScreens(directory);
  RegisterReservationScreens(directory);
  RegisterNewsScreens(directory);
  RegisterMenuScreens(directory);
}
