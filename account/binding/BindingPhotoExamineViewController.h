#pragma once

#include <QVariantMap>
#include <functional>
#include <memory>

#include "account/binding/CorrectionWizard.h"
#include "account/binding/PhotoCaptureFlow.h"
#include "platform/ui/ViewController.h"

namespace platform {
class ScrollView;
}

// The photo page of the licence and vehicle correction wizards: the stored photos with their
// examination marks, the rejected ones to be retaken, then the wizard goes on (or has this page
// send the correction). Going back from it while it holds the wizard steps the wizard back. The
// twins are thin classes that keep the photos in their model and send their own correction.
class BindingPhotoExamineViewController : public platform::ViewController, public CorrectionWizardDelegate {
 public:
  enum Tags { kSubmitButtonTag = 94 };

  // What the twins differ in, besides their model and request.
  struct Page {
    QString title;
    QList<PhotoSlotSpec> photos;
    std::function<std::shared_ptr<CorrectionWizard>()> shareWizard;
    QString notification;
  };

  BindingPhotoExamineViewController(const QString& nibName, const Page& page);
  ~BindingPhotoExamineViewController() override;

  void LoadView() override;
  void viewDidLoad() override;
  // The page's go-on button: every photo usable, then the wizard moves on.
  void SubButton();

  // The binding's row and the examination result, from the wizard.
  QVariantMap InfoDict;
  QVariantMap ExamineInfoDict;
  PhotoCaptureFlow flow;
  std::shared_ptr<CorrectionWizard> FExamineClass;
  platform::ScrollView* FMainScrollView = nullptr;
  QWidget* FMainView = nullptr;

 protected:
  // The correction's answer: accepted releases the flow's objects and this page's wizard.
  void Answered(const QVariantMap& reply);
  virtual void KeepPhotos() = 0;
  virtual void ReleaseAfterCorrection() = 0;

 private:
  Page page_;
};
