#include "account/AccountScreens.h"

#include "account/ChangePasswordViewController.h"
#include "shell/ScreenDirectory.h"

void RegisterAccountScreens(ScreenDirectory& directory) {
  directory.Register(QStringLiteral("ChangePasswordViewController"),
                     NibScreenFactory<ChangePasswordViewController>(QStringLiteral("ChangePasswordViewController")));
}
