#pragma once

#include "account/binding/BindingExamineSuccessViewController.h"

// The approved driver licence: number, file number, the four permitted types, the valid-from
// date and the licence photo; its button goes back one screen.
class DriverExamineSuccessViewController : public BindingExamineSuccessViewController {
 public:
  explicit DriverExamineSuccessViewController(const QString& nibName);
  static Page Shown();
};
