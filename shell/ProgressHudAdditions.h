#pragma once

#include <QString>

class QWidget;

namespace platform {
class ProgressHud;
}

// What the app adds to the progress overlay: an overlay with a title and a message, a
// self-hiding hint, and hiding the overlay a view shows. The overlays belong to their view.
class ProgressHudAdditions {
 public:
  static platform::ProgressHud* showHUDAddedTo(QWidget* view, bool animated, const QString& title,
                                               const QString& message);
  // Texts only, over the app's window, gone after `seconds`.
  static platform::ProgressHud* showHintHUD(const QString& title, const QString& message, double seconds);
  // Hides the topmost overlay shown on `view`; false when it shows none.
  static bool hideHUDForView(QWidget* view, bool animated);
};
