#pragma once

#include "account/binding/BindingDelegates.h"
#include "account/binding/PhotoCaptureFlow.h"
#include "platform/ui/ViewController.h"

namespace platform {
class ScrollView;
}

// The two photos of the vehicle licence (1 front, 2 back of the main page with the vehicle);
// submits the new binding with the data entered before.
class VehiclePhotoViewController : public platform::ViewController, public VehicleBindingDelegate {
 public:
  enum Tags { kSubmitButtonTag = 91 };

  explicit VehiclePhotoViewController(const QString& nibName);

  static QList<PhotoSlotSpec> SlotTable();

  void LoadView() override;
  void viewDidLoad() override;

  void SubButton();
  void SubVehicleBindingFinish(const QVariantMap& reply) override;
  void SubVehicleBindingError(const platform::Error& error) override;

  PhotoCaptureFlow flow;
  platform::ScrollView* FMainScrollView = nullptr;
  QWidget* FMainView = nullptr;
};
