#pragma once

#include <QString>
#include <memory>
#include <typeinfo>

#include "platform/ui/ViewController.h"
#include "shell/ScreenDirectory.h"

namespace testing_support {

// Whether `screen` is of the class the directory makes under `name`.
inline bool IsScreen(const std::shared_ptr<platform::ViewController>& screen, const QString& name) {
  if (!screen) return false;
  auto made = ScreenDirectory::Shared().Make(name);
  return made && typeid(*made) == typeid(*screen);
}

}  // namespace testing_support
