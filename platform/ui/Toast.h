#pragma once

#include <QStringList>

class QWidget;

namespace platform {

class ProgressHud;

// The short message: a text-only HUD over the key window (or `view`) that comes up with a
// zoom, sits 20 points above the middle and goes away by itself after `seconds`.
class Toast {
 public:
  static ProgressHud* Show(const QString& text, double seconds, QWidget* view = nullptr);
  // The texts of the short messages on screen now, oldest first.
  static QStringList VisibleMessages();
};

}  // namespace platform
