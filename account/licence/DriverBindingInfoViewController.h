#pragma once

#include "account/binding/BindingTermsViewController.h"

// The terms of driver-licence binding; the next button opens the licence's data.
class DriverBindingInfoViewController : public BindingTermsViewController {
 public:
  explicit DriverBindingInfoViewController(const QString& nibName)
      : BindingTermsViewController(nibName, {QStringLiteral("jiashizhengbangdingtiaokuan"), QStringLiteral("需同意条款才能下一步"),
                                             QStringLiteral("DriverInfoViewController")}) {}
};
