#pragma once

#include "account/binding/BindingDelegates.h"
#include "account/binding/PhotoCaptureFlow.h"
#include "platform/ui/ViewController.h"

namespace platform {
class ScrollView;
}

// The photo of the driver licence (one slot); submits the new binding with the data entered
// before. Going away releases the licence being entered and the binding object.
class DriverPhotoViewController : public platform::ViewController, public DriverBindingDelegate {
 public:
  enum Tags { kSubmitButtonTag = 92 };

  explicit DriverPhotoViewController(const QString& nibName);
  ~DriverPhotoViewController() override;

  // The licence photo's slot (tag 1; "IsPic", stored under "Driverphoto").
  static QList<PhotoSlotSpec> SlotTable();

  void LoadView() override;
  void viewDidLoad() override;

  void Next();
  void SubDriverBindingFinish(const QVariantMap& reply) override;
  void SubDriverBindingError(const platform::Error& error) override;

  PhotoCaptureFlow flow;
  platform::ScrollView* FMainScrollView = nullptr;
  QWidget* FMainView = nullptr;
};
