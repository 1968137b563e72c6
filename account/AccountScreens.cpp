#include "account/AccountScreens.h"

#include "shell/ScreenDirectory.h"

void RegisterAccountScreens(ScreenDirectory& directory) {}
