#pragma once

#include "account/vehicle/VehicleExamineClass.h"
#include "account/vehicle/VehicleInfoDataModel.h"
#include "account/vehicle/VehicleInfoViewController.h"
#include "account/binding/WizardDataPage.h"

// The vehicle data page of the correction wizard: the stored vehicle with the office's marks and
// notes.
class VehicleInfoExamineViewController
    : public WizardDataPage<VehicleInfoViewController, VehicleExamineClass, &VehicleInfoDataModel::DeallocVehicleInfoDataModel> {
 public:
  using WizardDataPage::WizardDataPage;
};
