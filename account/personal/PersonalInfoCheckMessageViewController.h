/*
 * A result screen for rejected personal information, which is also the delegate of the examination
 * query. A finished query goes to Answered and an error is ignored. NextButton and kNextButtonTag
 * are aliases of the base revise button and its tag.
 */
#pragma once

#include <QVariantMap>

#include "account/binding/BindingDelegates.h"
#include "account/binding/BindingExamineMessageViewController.h"

// The examiner's reasons for a rejected personal information; its next button starts the
// correction wizard.
class PersonalInfoCheckMessageViewController : public BindingExamineMessageViewController,
                                               public GetMyMessageBindStatusResultDelegate {
 public:
  enum Tags { kNextButtonTag = kReviseButtonTag };

  explicit PersonalInfoCheckMessageViewController(const QString& nibName);

  void GetMyMessageBindStatusResultFinish(const QVariantMap& reply) override { Answered(reply); }
  void GetMyMessageBindStatusResultError(const platform::Error&) override {}
  static QString GetPerBandingErrorData(const QVariantMap& examination);
  void NextButton() { ReviseButton(); }

 protected:
  void Query() override;
  void StartWizard() override;
};
