/*
 * Builds the vehicle correction wizard from two steps. Each step has a name, the screen it opens
 * and the examination flags that belong to it; the wizard also gets the notification name it
 * posts. Share, release and Exists all go through SharedWizard, so callers get one instance until
 * it is released.
 */
#include "account/vehicle/VehicleExamineClass.h"

#include "account/binding/SharedWizard.h"

const QString VehicleExamineClass::kNotification = QStringLiteral("NotificationVehicleCount");

VehicleExamineClass::VehicleExamineClass()
    : CorrectionWizard({{QStringLiteral("VehicleInfo"), QStringLiteral("VehicleInfoExamineViewController"),
                         {"IsNoPlateTypeId", "IsEngineId", "IsPlateNumber", "IsRegoDate", "IsVehicleModel",
                          "IsVehicleUsageTypeId", "IsVin"}},
                        {QStringLiteral("VehiclePhoto"), QStringLiteral("VehiclePhotoExamineViewController"),
                         {"IsVehiclePic12", "IsVehiclePic34"}}},
                       kNotification) {}

std::shared_ptr<VehicleExamineClass> VehicleExamineClass::ShareExamineClass() { return SharedWizard<VehicleExamineClass>::Share(); }

void VehicleExamineClass::deallocExamineClass() { SharedWizard<VehicleExamineClass>::Release(); }

bool VehicleExamineClass::Exists() { return SharedWizard<VehicleExamineClass>::Exists(); }
