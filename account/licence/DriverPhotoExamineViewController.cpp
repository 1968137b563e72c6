/*
 * Puts the licence photo into the licence correction wizard. The constructor gives the shared
 * examine base its title, the one-slot table, a maker for the shared DriverExamineClass and that
 * class's notification. KeepPhotos writes the taken image into DriverInfoDataModel, SubmitData
 * sends the binding update through DriverDataProcessingObject, the answer comes back through the
 * delegate methods, and ReleaseAfterCorrection drops all three shared objects.
 */
#include "account/licence/DriverPhotoExamineViewController.h"

#include "account/licence/DriverDataProcessingObject.h"
#include "account/licence/DriverExamineClass.h"
#include "account/licence/DriverInfoDataModel.h"
#include "account/binding/SubmissionAnswer.h"

DriverPhotoExamineViewController::DriverPhotoExamineViewController(const QString& nibName)
    : BindingPhotoExamineViewController(nibName, {QStringLiteral("驾驶证信息"), SlotTable(),
                                                  [] { return DriverExamineClass::ShareExamineClass(); },
                                                  DriverExamineClass::kNotification}) {}

// The same single slot as the new-entry photo page: tag 1, its title, sample image, prompt, the
// "IsPic" key and "Driverphoto".
QList<PhotoSlotSpec> DriverPhotoExamineViewController::SlotTable() {
  return {{1, QStringLiteral("驾驶证"), QStringLiteral("注册绑定-驾驶证拍照样图.jpg"), QStringLiteral("请拍摄驾驶证照片"),
           QStringLiteral("IsPic"), QStringLiteral("Driverphoto")}};
}

// Slot tag 1 is the only slot, so its image is the whole licence photo that the update sends.
void DriverPhotoExamineViewController::KeepPhotos() { DriverInfoDataModel::ShareDriverInfoDataModel()->DriverImgUrl = flow.ImageOf(1); }

// The cast needs this page to be owned by a shared_ptr; the processing object answers this page
// through UpdataDriverBindDataDelegate.
void DriverPhotoExamineViewController::SubmitData() {
  DriverDataProcessingObject::GetDriverDataProcessingObject()->UpdataDriverBindData(
      std::dynamic_pointer_cast<UpdataDriverBindDataDelegate>(shared_from_this()));
}

void DriverPhotoExamineViewController::UpdataDriverBindDataError(const platform::Error&) { SubmissionAnswer::Failed(); }

// Releases the processing object, the licence model and the examine record, so the next licence
// entry starts from fresh instances.
void DriverPhotoExamineViewController::ReleaseAfterCorrection() {
  DriverDataProcessingObject::DriverDataProcessingObjectdealloc();
  DriverInfoDataModel::DeallocDriverInfoDataModel();
  DriverExamineClass::deallocExamineClass();
}
