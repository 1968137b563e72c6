/*
 * Registers the shell's share and settings-centre screens in the directory, each under its class
 * name, which the nib-name rule also uses. The directory logs any duplicate name, and the results
 * are not checked here.
 */
#include "shell/ShellScreens.h"

#include "shell/ScreenDirectory.h"
#include "shell/SetCenterViewController.h"
#include "shell/ShareViewController.h"

void RegisterShellScreens(ScreenDirectory& directory) {
  directory.Register(QStringLiteral("ShareViewController"),
                     NibScreenFactory<ShareViewController>(QStringLiteral("ShareViewController")));
  directory.Register(QStringLiteral("SetCenterViewController"),
                     NibScreenFactory<SetCenterViewController>(QStringLiteral("SetCenterViewController")));
}
