#pragma once

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include "account/BindingDelegates.h"
#include "platform/ui/ViewController.h"

namespace platform {
class TextView;
}

// The examiner's reasons for a rejected personal information; its next button starts the
// correction wizard.
class PersonalInfoCheckMessageViewController : public platform::ViewController,
                                               public GetMyMessageBindStatusResultDelegate {
 public:
  enum Tags { kNextButtonTag = 71 };

  explicit PersonalInfoCheckMessageViewController(const QString& nibName);

  void LoadView() override;
  void viewDidLoad() override;
  void GetMyMessageBindStatusResultFinish(const QVariantMap& reply) override;
  void GetMyMessageBindStatusResultError(const platform::Error& error) override;
  static QString GetPerBandingErrorData(const QVariantMap& examination);
  void NextButton();

  QVariantMap PersonalInfoExamineDic;
  QPointer<platform::TextView> FTextView;  // the request may outlive the screen's views
};
