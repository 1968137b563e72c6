/*
 * Registers both menu screens under their class names. Each one is made by NibScreenFactory with a
 * layout name equal to its key.
 */
#include "shell/menus/MenuScreens.h"

#include "shell/ScreenDirectory.h"
#include "shell/menus/MainMenuViewController.h"
#include "shell/menus/PersonalViewController.h"

void RegisterMenuScreens(ScreenDirectory& directory) {
  directory.Register(QStringLiteral("MainMenuViewController"),
                     NibScreenFactory<MainMenuViewController>(QStringLiteral("MainMenuViewController")));
  directory.Register(QStringLiteral("PersonalViewController"),
                     NibScreenFactory<PersonalViewController>(QStringLiteral("PersonalViewController")));
}
