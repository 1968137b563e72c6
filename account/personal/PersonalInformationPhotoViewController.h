#pragma once

#include <QVariantMap>
#include <memory>

#include "account/binding/BindingDelegates.h"
#include "account/binding/CorrectionWizard.h"
#include "account/binding/PhotoCaptureFlow.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class ScrollView;
}  // namespace platform

// The identity photos (front, back, holder with the document): submits the whole entry, or in
// the correction wizard shows the stored photos with their marks and lets the rejected ones be
// retaken.
class PersonalInformationPhotoViewController : public platform::ViewController,
                                               public MyMessageBindingDelegate,
                                               public CorrectionWizardDelegate,
                                               public UpdataMyMessageBindDataDelegate {
 public:
  enum Tags { kSubmitButtonTag = 61 };

  explicit PersonalInformationPhotoViewController(const QString& nibName);
  ~PersonalInformationPhotoViewController() override;

  // The slots of this screen: 1 front, 2 back, 3 holder.
  static QList<PhotoSlotSpec> SlotTable();

  void LoadView() override;
  void viewDidLoad() override;

  void SubmitButton();
  void ShowDriverData();
  void ShowDriverExamineData();

  void SubMyMessageBindingFinish(const QVariantMap& reply) override;
  void SubMyMessageBindingError(const platform::Error& error) override;
  void SubmitData() override;
  void UpdataMyMessageBindDataFinish(const QVariantMap& reply) override;
  void UpdataMyMessageBindDataError(const platform::Error& error) override;

  PhotoCaptureFlow flow;
  QVariantMap PersonalInfoDict;
  QVariantMap PersonalInfoExamineDict;
  platform::ScrollView* FScrollView = nullptr;
  QWidget* FMainView = nullptr;

 private:
  // The prompt "PersonalInformationBindingSuccess".
  static constexpr int kSuccessPrompt = 5;

  // A successful submission or correction: the entry and the flow's objects released.
  void Succeeded(bool correction);
  platform::Button* SubmitControl() const;

  bool correction_ = false;
};
