#include "shell/menus/MenuScreens.h"

#include "shell/AppDelegate.h"
#include "shell/ScreenDirectory.h"
#include "shell/menus/MainMenuViewController.h"
#include "shell/menus/PersonalViewController.h"

namespace {

template <class T>
ScreenDirectory::Factory FromNib(const char* className) {
  const QString name = QString::fromLatin1(className);
  return [name](const QVariant&) -> ScreenDirectory::Screen {
    return std::make_shared<T>(AppDelegate::GetxibFileNameWithName(name));
  };
}

}  // namespace

void RegisterMenuScreens(ScreenDirectory& directory) {
  directory.Register(QStringLiteral("MainMenuViewController"), FromNib<MainMenuViewController>("MainMenuViewController"));
  directory.Register(QStringLiteral("PersonalViewController"), FromNib<PersonalViewController>("PersonalViewController"));
}
