#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <typeinfo>

#include "platform/ui/ViewController.h"
#include "shell/ScreenDirectory.h"

namespace menus_test {

// Stands in for a screen another folder has not registered yet; remembers its argument.
class ProbeScreen : public platform::ViewController {
 public:
  ProbeScreen(QString name, QVariant argument) : platform::ViewController(name + "_iPhone"), name(std::move(name)), argument(std::move(argument)) {}
  QString name;
  QVariant argument;
};

// Registers a probe under `name` unless the folder that owns the screen registered it already.
inline void EnsureScreen(const QString& name) {
  if (ScreenDirectory::Shared().Contains(name)) return;
  ScreenDirectory::Shared().Register(name, [name](const QVariant& argument) -> ScreenDirectory::Screen {
    return std::make_shared<ProbeScreen>(name, argument);
  });
}

// Whether `screen` is what the directory makes under `name` (a probe of that name, or the
// registered class).
inline bool IsScreen(const std::shared_ptr<platform::ViewController>& screen, const QString& name) {
  if (!screen) return false;
  if (auto probe = std::dynamic_pointer_cast<ProbeScreen>(screen)) return probe->name == name;
  auto made = ScreenDirectory::Shared().Make(name);
  return made && typeid(*made) == typeid(*screen);
}

}  // namespace menus_test
