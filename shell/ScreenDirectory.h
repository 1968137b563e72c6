#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>

namespace platform {
class ViewController;
}  // namespace platform

// Screens by class name. The shell's core and the menus open feature screens through it, so they
// never include a feature's headers: each feature folder registers its screens once at launch
// (see app/AppAssembly.h), and a caller asks for a screen by the name it knows.
//
// A factory may take one argument (a news record, a tip text...); screens that need none ignore it.
class ScreenDirectory {
 public:
  using Screen = std::shared_ptr<platform::ViewController>;
  using Factory = std::function<Screen(const QVariant& argument)>;

  // The directory the app uses.
  static ScreenDirectory& Shared();

  // Adds a screen. A name registered twice is a programming fault: the first stays, the second
  // is logged and remembered in Duplicates(), and the call answers false.
  bool Register(const QString& name, Factory factory);
  // A new controller for the name, or nullptr (logged with the name) when nothing is registered
  // under it or its factory made nothing.
  Screen Make(const QString& name, const QVariant& argument = QVariant()) const;
  bool Contains(const QString& name) const;
  QStringList Names() const;
  const QStringList& Duplicates() const { return duplicates_; }
  // Forgets everything (tests, and a second assembly of the app in one process).
  void Clear();

 private:
  std::map<QString, Factory> factories_;
  QStringList duplicates_;
};

// The nib a class's screen is made from (the application delegate's nib-name rule).
QString NibNameForScreen(const QString& className);

// A factory for a controller class made from its nib by the nib-name rule, ignoring the argument.
template <class T>
ScreenDirectory::Factory NibScreenFactory(const QString& className) {
  return [className](const QVariant&) -> ScreenDirectory::Screen {
    return std::make_shared<T>(NibNameForScreen(className));
  };
}
