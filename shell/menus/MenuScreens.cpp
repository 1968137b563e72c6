#include "shell/menus/MenuScreens.h"

#include "shell/ScreenDirectory.h"

void RegisterMenuScreens(ScreenDirectory& directory) {}
