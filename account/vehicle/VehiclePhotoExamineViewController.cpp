/*
 * Fits the shared photo-examination page to the vehicle: title, the new-entry page's slot table,
 * the vehicle examination object and its notification. KeepPhotos copies the images of slots 1 and
 * 2 into the shared vehicle model, and SubmitData sends the update with this page as delegate; an
 * accepted correction releases the model, the processing object and the examination object.
 */
#include "account/vehicle/VehiclePhotoExamineViewController.h"

#include "account/binding/SubmissionAnswer.h"
#include "account/vehicle/VehicleDataProcessingObject.h"
#include "account/vehicle/VehicleExamineClass.h"
#include "account/vehicle/VehicleInfoDataModel.h"
#include "account/vehicle/VehiclePhotoViewController.h"

VehiclePhotoExamineViewController::VehiclePhotoExamineViewController(const QString& nibName)
    : BindingPhotoExamineViewController(nibName, {QStringLiteral("机动车信息"), VehiclePhotoViewController::SlotTable(),
                                                  [] { return VehicleExamineClass::ShareExamineClass(); },
                                                  VehicleExamineClass::kNotification}) {}

// The model is released whenever this page goes away, whether the correction finished or not.
VehiclePhotoExamineViewController::~VehiclePhotoExamineViewController() { VehicleInfoDataModel::DeallocVehicleInfoDataModel(); }

void VehiclePhotoExamineViewController::KeepPhotos() {
  auto model = VehicleInfoDataModel::ShareVehicleInfoDataModel();
  model->OriginalImage = flow.ImageOf(1);
  model->CopyImage = flow.ImageOf(2);
}

void VehiclePhotoExamineViewController::SubmitData() {
  VehicleDataProcessingObject::GetVehicleDataProcessingObject()->UpdataVehicleBindData(
      std::dynamic_pointer_cast<UpdataVehicleBindDataDelegate>(shared_from_this()));
}

void VehiclePhotoExamineViewController::UpdataVehicleBindDataError(const platform::Error&) { SubmissionAnswer::Failed(); }

void VehiclePhotoExamineViewController::ReleaseAfterCorrection() {
  VehicleInfoDataModel::DeallocVehicleInfoDataModel();
  VehicleDataProcessingObject::VehicleDataProcessingObjectdealloc();
  VehicleExamineClass::deallocExamineClass();
}
