#pragma once

#include "account/binding/BindingDelegates.h"
#include "account/binding/BindingPhotoExamineViewController.h"

// The two licence photos in the vehicle correction wizard (tag 1 front, 2 back). Going away it
// also releases the vehicle being corrected.
class VehiclePhotoExamineViewController : public BindingPhotoExamineViewController, public UpdataVehicleBindDataDelegate {
 public:
  explicit VehiclePhotoExamineViewController(const QString& nibName);
  ~VehiclePhotoExamineViewController() override;

  void SubmitData() override;
  void UpdataVehicleBindDataFinish(const QVariantMap& reply) override { Answered(reply); }
  void UpdataVehicleBindDataError(const platform::Error& error) override;

 protected:
  void KeepPhotos() override;
  void ReleaseAfterCorrection() override;
};
