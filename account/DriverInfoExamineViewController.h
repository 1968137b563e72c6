#pragma once

#include "account/DriverExamineClass.h"
#include "account/DriverInfoDataModel.h"
#include "account/DriverInfoViewController.h"
#include "account/WizardDataPage.h"

// The licence data page of the correction wizard: the stored licence with the office's marks and
// notes.
class DriverInfoExamineViewController
    : public WizardDataPage<DriverInfoViewController, DriverExamineClass, &DriverInfoDataModel::DeallocDriverInfoDataModel> {
 public:
  using WizardDataPage::WizardDataPage;
};
