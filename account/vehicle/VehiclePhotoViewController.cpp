/*
 * Takes the two licence photos of a new vehicle and submits the whole binding. The photo flow
 * builds the page in LoadView with its submit button wired to SubButton; viewDidLoad then titles
 * it and puts the built content into the scroll view. SubButton needs every photo taken, adds the
 * images to the shared vehicle model, which already holds the texts from the data page, and
 * submits with this page as delegate.
 */
#include "account/vehicle/VehiclePhotoViewController.h"

#include "account/binding/SubmissionAnswer.h"
#include "account/vehicle/VehicleDataProcessingObject.h"
#include "account/vehicle/VehicleInfoDataModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"

VehiclePhotoViewController::VehiclePhotoViewController(const QString& nibName)
    : platform::ViewController(nibName), flow(SlotTable(), 3) {
  // A new entry's photos carry no marks and no borders.
  flow.marksNewPhotos = false;
}

// Tag, caption, sample image, prompt, examination flag and table column; the flags and columns
// match the image rows of VehicleInfoDataModel, and the correction page reuses this table.
QList<PhotoSlotSpec> VehiclePhotoViewController::SlotTable() {
  return {
      {1, QStringLiteral("行驶证正副本"), QStringLiteral("注册绑定-行驶证拍照样图2.jpg"), QStringLiteral("请拍摄行驶证正副本照片"),
       QStringLiteral("IsVehiclePic12"), QStringLiteral("drivingFronphoto")},
      {2, QStringLiteral("行驶证正本背面（汽车照片）"), QStringLiteral("注册绑定-行驶证拍照样图.jpg"),
       QStringLiteral("请拍摄行驶证正本背面照片（汽车照片）"), QStringLiteral("IsVehiclePic34"), QStringLiteral("drivingNegativephoto")},
  };
}

void VehiclePhotoViewController::LoadView() {
  FMainScrollView = flow.BuildPage(FMainView, kSubmitButtonTag, [this] { SubButton(); });
  SetView(FMainScrollView);
}

void VehiclePhotoViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("机动车信息"));
  FMainScrollView->SetContentSize(FMainView->size());
  platform::AddSubview(FMainScrollView, FMainView);
}

void VehiclePhotoViewController::SubButton() {
  if (!flow.CheckTaken()) return;
  auto model = VehicleInfoDataModel::ShareVehicleInfoDataModel();
  model->OriginalImage = flow.ImageOf(1);
  model->CopyImage = flow.ImageOf(2);
  VehicleDataProcessingObject::GetVehicleDataProcessingObject()->SubVehicleBindingDataWithDelegate(
      std::dynamic_pointer_cast<VehicleBindingDelegate>(shared_from_this()));
}

void VehiclePhotoViewController::SubVehicleBindingFinish(const QVariantMap& reply) {
  // A refused answer leaves the model, with its images, and the processing object in place.
  if (!SubmissionAnswer::Accepted(reply, 0, platform::ViewWithTag<platform::Button>(FMainView, kSubmitButtonTag))) return;
  VehicleInfoDataModel::DeallocVehicleInfoDataModel();
  VehicleDataProcessingObject::VehicleDataProcessingObjectdealloc();
}

void VehiclePhotoViewController::SubVehicleBindingError(const platform::Error&) { SubmissionAnswer::Failed(); }
