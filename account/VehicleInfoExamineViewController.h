#pragma once

#include "account/VehicleExamineClass.h"
#include "account/VehicleInfoDataModel.h"
#include "account/VehicleInfoViewController.h"
#include "account/WizardDataPage.h"

// The vehicle data page of the correction wizard: the stored vehicle with the office's marks and
// notes.
class VehicleInfoExamineViewController
    : public WizardDataPage<VehicleInfoViewController, VehicleExamineClass, &VehicleInfoDataModel::DeallocVehicleInfoDataModel> {
 public:
  using WizardDataPage::WizardDataPage;
};
