#pragma once

#include "account/binding/BindingExamineSuccessViewController.h"

// The approved vehicle: plate type and use by their stored codes (a code outside its list shows
// nothing), the plate as its first character and the rest, model, the last characters of the
// identification code and engine number, registration date and the two licence photos; its
// button opens the personal centre from home.
class VehicleExamineSuccessViewController : public BindingExamineSuccessViewController {
 public:
  explicit VehicleExamineSuccessViewController(const QString& nibName);
  static Page Shown();
  // The entry at a 1-based stored code, or "" outside the list.
  static QString AtCode(const QStringList& list, const QVariant& code);
};
