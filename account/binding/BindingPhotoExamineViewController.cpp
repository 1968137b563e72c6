/*
 * Runs the shared photo page of the correction wizards. The capture flow is built in correction
 * mode from the page's photo specs, and loading the view shows the marks and stored photos, then
 * takes the wizard. The go-on button checks the photos, has the subclass keep them and hands this
 * page to the wizard as its delegate. An accepted answer releases the subclass's objects and drops
 * the wizard, so the destructor then posts nothing.
 */
#include "account/binding/BindingPhotoExamineViewController.h"

#include "account/binding/SubmissionAnswer.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"

BindingPhotoExamineViewController::BindingPhotoExamineViewController(const QString& nibName, const Page& page)
    : platform::ViewController(nibName), flow(page.photos, 3), page_(page) {
  flow.correctionMode = true;
  flow.enlargeOnArrival = true;
}

BindingPhotoExamineViewController::~BindingPhotoExamineViewController() {
  // Going back from this page: the wizard steps back, so the data page opens it again.
  if (FExamineClass) platform::NotificationCenter::Default().Post(page_.notification);
}

void BindingPhotoExamineViewController::LoadView() {
  FMainScrollView = flow.BuildPage(FMainView, kSubmitButtonTag, [this] { SubButton(); });
  SetView(FMainScrollView);
}

void BindingPhotoExamineViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(page_.title);
  FMainScrollView->SetContentSize(FMainView->size());
  platform::AddSubview(FMainScrollView, FMainView);
  // No result (the reasons query failed) reads as every photo rejected.
  flow.ShowMarks(ExamineInfoDict);
  if (!InfoDict.isEmpty()) flow.ShowStored(InfoDict);
  // The wizard is taken here, after the view is built; until then the destructor has nothing to
  // step back.
  FExamineClass = page_.shareWizard();
}

void BindingPhotoExamineViewController::SubButton() {
  if (!flow.CheckTaken()) return;
  KeepPhotos();
  // Without a wizard the photos are still kept, but the page goes no further.
  if (FExamineClass) FExamineClass->SetDelegate(std::dynamic_pointer_cast<CorrectionWizardDelegate>(shared_from_this()));
}

void BindingPhotoExamineViewController::Answered(const QVariantMap& reply) {
  if (!SubmissionAnswer::Accepted(reply, 0, platform::ViewWithTag<platform::Button>(FMainView, kSubmitButtonTag))) return;
  // The subclass releases its objects first, then the wizard is dropped.
  ReleaseAfterCorrection();
  FExamineClass.reset();
}
