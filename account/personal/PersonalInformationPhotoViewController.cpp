/*
 * Runs the identity-photo step of the personal information entry. A PhotoCaptureFlow built from
 * SlotTable lays out the page, shows stored photos and marks in correction mode, and checks that
 * every slot has a photo before submitting. SubmitButton copies the three images into the shared
 * PersonalInformationDataModel. In correction mode it then registers this controller with the
 * examine class; otherwise it sends the new binding through MyMessageDataProcessingObject. Replies
 * pass through SubmissionAnswer, and only an accepted reply releases the shared objects.
 */
#include "account/personal/PersonalInformationPhotoViewController.h"

#include "account/binding/SubmissionAnswer.h"
#include "account/personal/MyMessageDataProcessingObject.h"
#include "account/personal/PersonalInfoExamineClass.h"
#include "account/personal/PersonalInformationDataModel.h"
#include "account/personal/PersonalInformationInputViewController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"

PersonalInformationPhotoViewController::PersonalInformationPhotoViewController(const QString& nibName)
    : platform::ViewController(nibName), flow(SlotTable()) {}

PersonalInformationPhotoViewController::~PersonalInformationPhotoViewController() {
  // Going back from the photo step: the wizard steps back one page.
  if (correction_) platform::NotificationCenter::Default().Post(PersonalInfoExamineClass::kNotification);
}

// The tag numbers 1 to 3 are the keys SubmitButton passes to ImageOf to pick the front, back and
// holder images. ShowPersonalInformationViewController builds its photos from this same table, so
// a change here changes both screens.
QList<PhotoSlotSpec> PersonalInformationPhotoViewController::SlotTable() {
  return {
      {1, QStringLiteral("身份证正面"), QStringLiteral("拍照样图-身份证正面.jpg"), QStringLiteral("请拍摄身份证正面照片"),
       QStringLiteral("IsIdFrontPic"), QStringLiteral("Frontphoto")},
      {2, QStringLiteral("身份证背面"), QStringLiteral("拍照样图-身份证背面.jpg"), QStringLiteral("请拍摄身份证背面照片"),
       QStringLiteral("IsIdBackPic"), QStringLiteral("Negativephoto")},
      {3, QStringLiteral("手持身份证"), QStringLiteral("拍照样图-手持身份证.jpg"), QStringLiteral("请拍摄手持身份证照片"),
       QStringLiteral("IsIdPic"), QStringLiteral("Handheldhoto")},
  };
}

void PersonalInformationPhotoViewController::LoadView() {
  // The tag given here is the one SubmitControl later looks up under FMainView to find the submit
  // button.
  FScrollView = flow.BuildPage(FMainView, kSubmitButtonTag, [this] { SubmitButton(); });
  SetView(FScrollView);
}

void PersonalInformationPhotoViewController::viewDidLoad() {
  // The mode is read here, not in the constructor, and the destructor depends on it. A controller
  // destroyed before viewDidLoad therefore posts no notification. flow.correctionMode is set
  // before ShowStored and ShowMarks run below.
  correction_ = PersonalInformationInputViewController::IsCorrectionMode();
  flow.correctionMode = correction_;
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("个人信息"));
  FScrollView->SetContentSize(FMainView->size());
  platform::AddSubview(FScrollView, FMainView);
  // Both dictionaries are read only at this point, so a caller must fill them before the view
  // loads for stored photos and marks to appear.
  if (correction_) {
    ShowDriverData();
    ShowDriverExamineData();
  }
}

void PersonalInformationPhotoViewController::ShowDriverData() {
  // An empty dictionary shows nothing and leaves the slots as built.
  if (!PersonalInfoDict.isEmpty()) flow.ShowStored(PersonalInfoDict);
}

void PersonalInformationPhotoViewController::ShowDriverExamineData() {
  if (!PersonalInfoExamineDict.isEmpty()) flow.ShowMarks(PersonalInfoExamineDict);
}

void PersonalInformationPhotoViewController::SubmitButton() {
  // If any slot lacks a photo, nothing is written to the model and nothing is sent.
  if (!flow.CheckTaken()) return;
  auto model = PersonalInformationDataModel::GetPersonalInformationDataModel();
  model->PapersFrontImgUrl = flow.ImageOf(1);
  model->PapersBackImgUrl = flow.ImageOf(2);
  model->PapersHandheldImgUrl = flow.ImageOf(3);
  // shared_from_this needs this controller to be owned by a shared_ptr. Each cast below hands over
  // the same object, seen through one delegate interface.
  auto self = shared_from_this();
  // In correction mode, registering as the examine class's delegate is all this step does. The
  // data is sent only when SubmitData is called, through UpdataMyMessageBindData.
  if (correction_) {
    PersonalInfoExamineClass::ShareExamineClass()->setPersonalInfoExamineClassDelegate(
        std::dynamic_pointer_cast<PersonalInfoExamineClassDelegate>(self));
    return;
  }
  MyMessageDataProcessingObject::GetMyMessageDataProcessingObject()->SubMyMessageBindingDataWithDelegate(
      std::dynamic_pointer_cast<MyMessageBindingDelegate>(self));
}

void PersonalInformationPhotoViewController::SubmitData() {
  MyMessageDataProcessingObject::GetMyMessageDataProcessingObject()->UpdataMyMessageBindData(
      std::dynamic_pointer_cast<UpdataMyMessageBindDataDelegate>(shared_from_this()));
}

// A new entry passes false, so the examine class is released only after a correction.
void PersonalInformationPhotoViewController::Succeeded(bool correction) {
  MyMessageDataProcessingObject::MyMessageDataProcessingObjectdealloc();
  PersonalInformationDataModel::PersonalInformationDataModeldealloc();
  if (correction) PersonalInfoExamineClass::deallocExamineClass();
}

platform::Button* PersonalInformationPhotoViewController::SubmitControl() const {
  return platform::ViewWithTag<platform::Button>(FMainView, kSubmitButtonTag);
}

void PersonalInformationPhotoViewController::SubMyMessageBindingFinish(const QVariantMap& reply) {
  // On a rejected reply nothing is released, so the entry stays in the model for another try.
  if (SubmissionAnswer::Accepted(reply, kSuccessPrompt, SubmitControl())) Succeeded(false);
}

// New-entry errors go to SubmissionAnswer::Failed. Correction errors instead show the alert below.
void PersonalInformationPhotoViewController::SubMyMessageBindingError(const platform::Error&) { SubmissionAnswer::Failed(); }

void PersonalInformationPhotoViewController::UpdataMyMessageBindDataFinish(const QVariantMap& reply) {
  if (SubmissionAnswer::Accepted(reply, kSuccessPrompt, SubmitControl())) Succeeded(true);
}

void PersonalInformationPhotoViewController::UpdataMyMessageBindDataError(const platform::Error&) {
  SubmissionAnswer::Alert(QStringLiteral("提交数据出错,请稍后再试."));
}
