#pragma once

#include "account/licence/DriverExamineClass.h"
#include "account/licence/DriverInfoDataModel.h"
#include "account/licence/DriverInfoViewController.h"
#include "account/binding/WizardDataPage.h"

// The licence data page of the correction wizard: the stored licence with the office's marks and
// notes.
class DriverInfoExamineViewController
    : public WizardDataPage<DriverInfoViewController, DriverExamineClass, &DriverInfoDataModel::DeallocDriverInfoDataModel> {
 public:
  using WizardDataPage::WizardDataPage;
};
