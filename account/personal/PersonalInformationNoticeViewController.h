#pragma once

#include "account/binding/BindingTermsViewController.h"

// The terms of real-name authentication; the next button opens the entry.
class PersonalInformationNoticeViewController : public BindingTermsViewController {
 public:
  explicit PersonalInformationNoticeViewController(const QString& nibName)
      : BindingTermsViewController(nibName, {QStringLiteral("shimingrenzhengtiaokuan"), QStringLiteral("需同意条款才能下一步"),
                                             QStringLiteral("PersonalInformationInputViewController")}) {}
};
