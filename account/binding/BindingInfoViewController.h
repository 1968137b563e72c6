#pragma once

#include "account/binding/BindingTermsViewController.h"

// The terms of vehicle binding; the next button opens the vehicle's data.
class BindingInfoViewController : public BindingTermsViewController {
 public:
  explicit BindingInfoViewController(const QString& nibName)
      : BindingTermsViewController(nibName, {QStringLiteral("jidongchebangdingtiaokuan"), QStringLiteral("只有同意条款才能下一步"),
                                             QStringLiteral("VehicleInfoViewController")}) {}
};
