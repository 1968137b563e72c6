#include "business/BusinessScreens.h"

#include "shell/ScreenDirectory.h"

void RegisterBusinessScreens(ScreenDirectory& directory) {}
