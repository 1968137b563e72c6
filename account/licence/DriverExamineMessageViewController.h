#pragma once

#include "account/binding/BindingDelegates.h"
#include "account/binding/BindingExamineMessageViewController.h"

// The reasons the office rejected the driver licence; the row comes from the state sync.
class DriverExamineMessageViewController : public BindingExamineMessageViewController,
                                           public GetDriverBindStatusResultDelegate {
 public:
  static const QStringList kNoteKeys;

  explicit DriverExamineMessageViewController(const QString& nibName);

  void GetDriverBindStatusResultFinish(const QVariantMap& reply) override { Answered(reply); }
  void GetDriverBindStatusResultError(const platform::Error&) override {}

 protected:
  void Query() override;
  void StartWizard() override;
};
