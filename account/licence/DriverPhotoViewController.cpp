/*
 * Builds and submits the photo page of a new licence entry. PhotoCaptureFlow builds the page
 * around one slot and a submit button whose action is Next. Next writes the photo into
 * DriverInfoDataModel and asks DriverDataProcessingObject to send the whole binding; the answer
 * comes back through SubDriverBindingFinish or SubDriverBindingError. An accepted answer, and the
 * page's destruction, both release the model and the processing object.
 */
#include "account/licence/DriverPhotoViewController.h"

#include "account/licence/DriverDataProcessingObject.h"
#include "account/licence/DriverInfoDataModel.h"
#include "account/binding/SubmissionAnswer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"

DriverPhotoViewController::DriverPhotoViewController(const QString& nibName)
    : platform::ViewController(nibName), flow(SlotTable(), 3) {
  // A new entry's photos carry no marks and no borders.
  flow.marksNewPhotos = false;
}

DriverPhotoViewController::~DriverPhotoViewController() {
  // Going back to the data page: it writes the model again at its next button.
  DriverInfoDataModel::DeallocDriverInfoDataModel();
  DriverDataProcessingObject::DriverDataProcessingObjectdealloc();
}

// Tag 1 is the slot that Next reads back with flow.ImageOf(1).
QList<PhotoSlotSpec> DriverPhotoViewController::SlotTable() {
  return {{1, QStringLiteral("驾驶证"), QStringLiteral("注册绑定-驾驶证拍照样图.jpg"), QStringLiteral("请拍摄驾驶证照片"),
           QStringLiteral("IsPic"), QStringLiteral("Driverphoto")}};
}

// The flow builds the form and returns the scroll view that holds it; its submit button gets
// kSubmitButtonTag, which SubDriverBindingFinish uses to find it again.
void DriverPhotoViewController::LoadView() {
  FMainScrollView = flow.BuildPage(FMainView, kSubmitButtonTag, [this] { Next(); });
  SetView(FMainScrollView);
}

// The content size is taken from the built form, so the whole form scrolls inside the view.
void DriverPhotoViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("驾驶证信息"));
  FMainScrollView->SetContentSize(FMainView->size());
  platform::AddSubview(FMainScrollView, FMainView);
}

// Without a taken photo the check stops here and nothing is written to the model or sent.
void DriverPhotoViewController::Next() {
  if (!flow.CheckTaken()) return;
  DriverInfoDataModel::ShareDriverInfoDataModel()->DriverImgUrl = flow.ImageOf(1);
  DriverDataProcessingObject::GetDriverDataProcessingObject()->SubDriverBindingDataWithDelegate(
      std::dynamic_pointer_cast<DriverBindingDelegate>(shared_from_this()));
}

// A refused reply returns before the releases, so the entered licence data stays for another
// submit.
void DriverPhotoViewController::SubDriverBindingFinish(const QVariantMap& reply) {
  if (!SubmissionAnswer::Accepted(reply, 0, platform::ViewWithTag<platform::Button>(FMainView, kSubmitButtonTag))) return;
  DriverInfoDataModel::DeallocDriverInfoDataModel();
  DriverDataProcessingObject::DriverDataProcessingObjectdealloc();
}

void DriverPhotoViewController::SubDriverBindingError(const platform::Error&) { SubmissionAnswer::Failed(); }
