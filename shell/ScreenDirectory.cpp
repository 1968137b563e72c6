/*
 * Keeps a process-wide map from screen names to factory functions. Features fill it through
 * Register at launch, and callers build screens through Make. Refused registrations, duplicate
 * names and failed builds are logged rather than thrown. Duplicate names are also collected for
 * later checking. Because the map is a std::map, Names comes back in sorted name order.
 */
#include "shell/ScreenDirectory.h"

#include "platform/core/Log.h"
#include "platform/ui/ViewController.h"
#include "shell/AppDelegate.h"

QString NibNameForScreen(const QString& className) { return AppDelegate::GetxibFileNameWithName(className); }

ScreenDirectory& ScreenDirectory::Shared() {
  // A function-local static, built on first use and shared by every later caller.
  static ScreenDirectory directory;
  return directory;
}

bool ScreenDirectory::Register(const QString& name, Factory factory) {
  // Both an empty name and an empty std::function are refused. A later Make call would otherwise
  // find an entry it cannot call.
  if (name.isEmpty() || !factory) {
    platform::Log(QStringLiteral("ScreenDirectory: refused an empty registration for \"%1\"").arg(name));
    return false;
  }
  // The first registration wins. The rejected name is kept in duplicates_ so that tests can detect
  // it.
  if (factories_.count(name)) {
    platform::Log(QStringLiteral("ScreenDirectory: %1 registered twice").arg(name));
    duplicates_.append(name);
    return false;
  }
  factories_.emplace(name, std::move(factory));
  return true;
}

ScreenDirectory::Screen ScreenDirectory::Make(const QString& name, const QVariant& argument) const {
  const auto it = factories_.find(name);
  if (it == factories_.end()) {
    platform::Log(QStringLiteral("ScreenDirectory: no screen registered as %1").arg(name));
    return nullptr;
  }
  Screen screen = it->second(argument);
  // A registered factory may still return nullptr. This is logged, and the null is passed on to
  // the caller.
  if (!screen) platform::Log(QStringLiteral("ScreenDirectory: %1 made no screen").arg(name));
  return screen;
}

bool ScreenDirectory::Contains(const QString& name) const { return factories_.count(name) != 0; }

QStringList ScreenDirectory::Names() const {
  QStringList names;
  for (const auto& [name, factory] : factories_) names.append(name);
  return names;
}

// Clears the duplicate record too, so a fresh assembly starts with no earlier faults.
void ScreenDirectory::Clear() {
  factories_.clear();
  duplicates_.clear();
}
