/*
 * Adds the main menu and the personal centre to the screen directory under their own class names,
 * and builds each one from the nib of the same name.
 */
#include "menus/MenuScreens.h"

#include "shell/ScreenDirectory.h"
#include "menus/MainMenuViewController.h"
#include "menus/PersonalViewController.h"

void RegisterMenuScreens(ScreenDirectory& directory) {
  directory.Register(QStringLiteral("MainMenuViewController"),
                     NibScreenFactory<MainMenuViewController>(QStringLiteral("MainMenuViewController")));
  directory.Register(QStringLiteral("PersonalViewController"),
                     NibScreenFactory<PersonalViewController>(QStringLiteral("PersonalViewController")));
}
