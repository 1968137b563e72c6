#pragma once

#include <QString>

class QWidget;

// The registration form's two panels as their nibs held them: the confirmation of the number
// ("RegisterTipView": tag 1 the number, 2 cancel, 3 send) and the refusal ("RegisterFailView":
// tag 1 the message, 2 fill in again, 3 log in, 4 find the password).
class RegisterPanelView {
 public:
  RegisterPanelView() = delete;

  // The panel of the nib named `nibName` (the nib-name rule applied), at its own size; nullptr
  // for an unknown nib. The caller owns it.
  static QWidget* LoadFromNib(const QString& nibName);
};
