#include "news/NewsScreens.h"

#include "shell/ScreenDirectory.h"

void RegisterNewsScreens(ScreenDirectory& directory) {}
