#include "vehicle/VehicleScreens.h"

#include "shell/ScreenDirectory.h"

void RegisterVehicleScreens(ScreenDirectory& directory) {}
