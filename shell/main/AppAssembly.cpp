#include "shell/main/AppAssembly.h"

#include "Reservation/ReservationScreens.h"
#include "account/AccountScreens.h"
#include "business/BusinessScreens.h"
#include "news/NewsScreens.h"
#include "shell/ScreenDirectory.h"
#include "shell/menus/MenuScreens.h"
#include "vehicle/VehicleScreens.h"

void AssembleApp() {
  ScreenDirectory& directory = ScreenDirectory::Shared();
  directory.Clear();
  RegisterAccountScreens(directory);
  RegisterBusinessScreens(directory);
  RegisterVehicleScreens(directory);
  RegisterReservationScreens(directory);
  RegisterNewsScreens(directory);
  RegisterMenuScreens(directory);
}
