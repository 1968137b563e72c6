#pragma once

#include "account/binding/BindingDelegates.h"
#include "account/binding/BindingExamineMessageViewController.h"

// The reasons the office rejected a vehicle; the row is the tapped vehicle of the list. Going
// away it releases the vehicle processing object and the result it keeps.
class VehicleExamineMessageViewController : public BindingExamineMessageViewController,
                                            public GetVehicleBindStatusResultDelegate {
 public:
  static const QStringList kNoteKeys;

  explicit VehicleExamineMessageViewController(const QString& nibName);
  ~VehicleExamineMessageViewController() override;

  void GetVehicleBindStatusResultFinish(const QVariantMap& reply) override { Answered(reply); }
  void GetVehicleBindStatusResultError(const platform::Error&) override {}

 protected:
  void Query() override;
  void StartWizard() override;
};
