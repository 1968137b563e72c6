#pragma once

#include <QSize>
#include <QString>

namespace platform {

// What the app may ask about the device it runs on. Tests set other values to reach the
// branches that depend on the system version or the screen.
class Device {
 public:
  // The system version text ("8.0" unless set).
  static QString SystemVersion();
  // The version read as a number, as the app compares it ("8.3" -> 8.3, "7" -> 7).
  static double SystemVersionNumber();
  static void SetSystemVersion(const QString& version);

  // The main screen in points (320 x 568 unless set).
  static QSize ScreenSize();
  static void SetScreenSize(const QSize& size);
  // Pixels per point (2 unless set).
  static double ScreenScale();
  static void SetScreenScale(double scale);
  static bool IsPad() { return false; }

  // Back to the defaults.
  static void Reset();
};

}  // namespace platform
