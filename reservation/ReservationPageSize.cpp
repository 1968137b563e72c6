/*
 * Falls back to 320×504 when there is no main view controller or it has no content widget.
 */
#include "reservation/ReservationPageSize.h"

#include <QWidget>

#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"

QSize ReservationPageSize() {
  if (auto main = AppDelegate::SharedMainViewController()) {
    if (QWidget* content = main->FMainView()) return content->size();
  }
  return QSize(320, 504);
}
