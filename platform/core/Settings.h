#pragma once

#include <QString>
#include <QVariant>

namespace platform {

// Settings the app reads at start: the environment first, then the settings file
// "Settings.plist" in the home folder, then the build default.
class Settings {
 public:
  static QString Value(const QString& name, const QString& fallback = QString());
  static QString FilePath();

  // The configuration host (scheme, host and port), without a trailing slash.
  static QString ConfigHost();
  // The office's service hotline (VEHICLE_OFFICE_HOTLINE), as dialled and as shown.
  static QString ServiceHotline();
};

}  // namespace platform
