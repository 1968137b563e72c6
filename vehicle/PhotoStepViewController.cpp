/*
 * Runs one photo step of the vehicle inspection or the environmental label application. Each
 * concrete screen class hands the shared base a constant Member row that sets its title, its one
 * or two photo slots, the compression limit and what the Next button does. LoadView lays out one
 * box per slot and, for the insurance step, a two-way tax choice. A picture comes from the shared
 * image picker, lands in the slot picked by the pressed button's tag and is downscaled. Next
 * checks every slot and the choice, writes the photos into the chain's shared record, then either
 * pushes the next screen by class name or posts the record and reports the server's answer through
 * the main view controller.
 */
#include "vehicle/PhotoStepViewController.h"

#include "platform/core/Log.h"
#include "platform/services/ImagePicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"
#include "shell/ScreenDirectory.h"
#include "account/login/UserInformationObject.h"
#include "vehicle/ApplicationForms.h"
#include "vehicle/FormParts.h"
#include "shell/ScreenFeedback.h"
#include "vehicle/VehicleDataObject.h"
#include "vehicle/VehicleEnvironmentalDataObject.h"

namespace {

using Chain = PhotoStepViewController::Chain;
using Next = PhotoStepViewController::Next;
using Member = PhotoStepViewController::Member;

// Row fields in order: screen class name, title, chain, compression limit, photo slots {sample
// picture, message when missing, record field}, seconds the missing message stays, kind of Next,
// next screen class, and an optional message for a missing choice.
const Member kInspectionIDcard{
    "InspectionIDcardViewController", "上传身份证", Chain::Inspection, 500,
    {{"拍照样图-身份证正面.jpg", "请拍摄身份证正面照片", "IdCardFrontImg"},
     {"拍照样图-身份证背面.jpg", "请拍摄身份证背面照片", "IdCardBackImg"}},
    3, Next::Open, "InspectionDrivingLicenseViewController"};
// Where this step goes next depends on the record's IsInsuranceBool and IsVehicleTaxFlagBool, so
// no fixed next screen is given.
const Member kInspectionDrivingLicense{
    "InspectionDrivingLicenseViewController", "上传行驶证", Chain::Inspection, 750,
    {{"拍照样图_行驶证_副本.jpg", "请拍摄行驶证正副本照片", "DrivingLicenseImg"},
     {"拍照样图_行驶证_正本.jpg", "请拍摄行驶证正本背面照片（汽车照片）", "DrivingLicenseBackupImg"}},
    3, Next::InspectionFlags, nullptr};
// The only row with a choice message: including the tax submits, and not including it opens the
// travel-tax screen named here.
const Member kInspectionInsurance{
    "InspectionInsuranceViewController", "上传交强险", Chain::Inspection, 1000,
    {{"拍照样图_交强险.jpg", "请拍摄请机动车交通事故责任强制保险（公安交管部门留存联）照片", "InsuranceImg"}},
    5, Next::InsuranceChoice, "InspectionTraveltaxViewController",
    "请选择机动车交通事故责任强制保险是否包含车船税"};
// The last inspection step always submits.
const Member kInspectionTraveltax{
    "InspectionTraveltaxViewController", "上传车船税", Chain::Inspection, 1000,
    {{"拍照样图_车船税.jpg", "请拍摄车船税或者免税证照片", "TravelTaxImg"}},
    3, Next::Submit, nullptr};
const Member kEnvironmentalIDcard{
    "EnvironmentalIDcardViewController", "上传身份证", Chain::Environmental, 500,
    {{"拍照样图-身份证正面.jpg", "请拍摄身份证正面照片", "IdCardFrontImg"},
     {"拍照样图-身份证背面.jpg", "请拍摄身份证反面照片", "IdCardBackImg"}},
    3, Next::Open, "EnvironmentalDrivingLicenseViewController"};
// Goes on to the organization-code screen only when the environmental record's IsSelectUnits flag
// is set; otherwise it submits.
const Member kEnvironmentalDrivingLicense{
    "EnvironmentalDrivingLicenseViewController", "上传行驶证", Chain::Environmental, 750,
    {{"拍照样图_行驶证_副本.jpg", "请拍摄行驶证正副本照片", "DrivingLicenseImg"},
     {"拍照样图_行驶证_正本.jpg", "请拍摄行驶证正本背面照片（汽车照片）", "DrivingLicenseBackupImg"}},
    3, Next::EnvironmentalUnits, "EnvironmentalOrganizationCodeViewController"};
// The last environmental step always submits.
const Member kEnvironmentalOrganizationCode{
    "EnvironmentalOrganizationCodeViewController", "上传组织机构代码证", Chain::Environmental, 750,
    {{"拍照样图_机构代码证.png", "请拍摄组织机构代码证照片", "OrganizationCodeImg"}},
    3, Next::Submit, nullptr};

// Each slot takes this height, of which 15 is the gap below its white box.
constexpr int kSlotHeight = 205;
constexpr int kChoiceHeight = 70;

// The limit only picks one of three PublicFunction compressors: 500 picks compressedImage, 750
// picks compressedImage2, and 1000 or any other value picks compressedImage1.
QImage Downscale(const QImage& image, int limit) {
  switch (limit) {
    case 500: return PublicFunction::compressedImage(image);
    case 750: return PublicFunction::compressedImage2(image);
    default: return PublicFunction::compressedImage1(image);
  }
}

// Both chains' singletons are used through the ApplicationRecord base, so WritePhotosToRecord
// needs no chain-specific code.
ApplicationRecord* RecordOf(Chain chain) {
  if (chain == Chain::Inspection) return VehicleDataObject::GetVehicleDataObject().get();
  return VehicleEnvironmentalDataObject::GetFVehicleEnvironmentalDataObject().get();
}

// Gives an empty string when there is no app, no signed-in user object or no account number.
QString AccountNumber() {
  auto app = AppDelegate::Shared();
  auto user = app ? app->FUserInformationObject : nullptr;
  return user && user->AccountNumber ? *user->AccountNumber : QString();
}

}  // namespace

// Each concrete screen is only this constructor, binding the class to its row; the macro is
// undefined right after use.
#define VO_PHOTO_STEP_ROW(Class_, Row_) \
  Class_::Class_(const QString& nibName) : PhotoStepViewController(nibName, Row_) {}
VO_PHOTO_STEP_ROW(InspectionIDcardViewController, kInspectionIDcard)
VO_PHOTO_STEP_ROW(InspectionDrivingLicenseViewController, kInspectionDrivingLicense)
VO_PHOTO_STEP_ROW(InspectionInsuranceViewController, kInspectionInsurance)
VO_PHOTO_STEP_ROW(InspectionTraveltaxViewController, kInspectionTraveltax)
VO_PHOTO_STEP_ROW(EnvironmentalIDcardViewController, kEnvironmentalIDcard)
VO_PHOTO_STEP_ROW(EnvironmentalDrivingLicenseViewController, kEnvironmentalDrivingLicense)
VO_PHOTO_STEP_ROW(EnvironmentalOrganizationCodeViewController, kEnvironmentalOrganizationCode)
#undef VO_PHOTO_STEP_ROW

PhotoStepViewController::PhotoStepViewController(const QString& nibName, const Member& member)
    : ViewController(nibName), member_(member), slots_(member.photos.size()) {}

// slots_ is sized from the row in the constructor, so SlotCount matches member_.photos for the
// screen's whole life.
PhotoStepViewController::~PhotoStepViewController() = default;

void PhotoStepViewController::LoadView() {
  QSize size = platform::Device::ScreenSize();
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  const int width = size.width();
  FMainScrollView = new platform::ScrollView(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(FMainScrollView, QColor(0xef, 0xef, 0xf4));

  const bool choice = member_.next == Next::InsuranceChoice;
  // Content height: 50 for the caption, one slot height per photo, the choice rows when present,
  // and 70 for the button. Two slots give 50 + 410 + 70 = 530, and the insurance step gives 50 +
  // 205 + 70 + 70 = 395. The result is never less than the visible height.
  const int height = 50 + kSlotHeight * SlotCount() + (choice ? kChoiceHeight : 0) + 70;
  FMainView = new platform::View(QRect(0, 0, width, std::max(height, size.height())));
  FPromptLabel = FormParts::Caption(QStringLiteral("请按样图拍摄证件照片，保证照片清晰完整"), QRect(15, 10, width - 30, 30),
                                    FMainView, 14);

  int y = 50;
  // y advances one slot height per box, so after the loop it is the first free row for the choice
  // rows or the button.
  for (int i = 0; i < SlotCount(); ++i, y += kSlotHeight) {
    SlotState& slot = slots_[i];
    // Tags are 1-based, and DidFinishPickingImage turns them back into the index by subtracting 1.
    const int tag = i + 1;
    auto* box = new platform::View(QRect(15, y, width - 30, kSlotHeight - 15), FMainView);
    platform::SetBackgroundColor(box, Qt::white);
    platform::SetCornerRadius(box, 4);
    // The index is captured by value, so each box's sample button shows its own sample.
    slot.sample = FormParts::ActionButton(QStringLiteral("查看样图"), QRect(box->width() - 90, 8, 80, 28), box, [this, i] {
      ShowSample(i);
    });
    // Index 0 is labelled as the first photo, and any other index as the second.
    FormParts::Caption(i == 0 ? QStringLiteral("第一张照片") : QStringLiteral("第二张照片"), QRect(10, 8, 150, 28), box, 14);
    slot.imageView = new platform::ImageView(QRect(10, 42, box->width() - 20, 110), box);
    slot.imageView->SetContentMode(platform::ContentMode::ScaleAspectFit);
    // The image view and the capture button share one frame; until a photo is taken only the
    // button shows, and afterwards only the image.
    slot.imageView->hide();
    slot.capture = new platform::Button(QRect(10, 42, box->width() - 20, 110), box);
    slot.capture->SetTitle(QStringLiteral("点击拍照"));
    slot.capture->SetTitleColor(platform::ColorWithString(QStringLiteral("#3ca3f7")));
    platform::SetBorder(slot.capture, 1, QColor(0xc8, 0xd0, 0xd8));
    slot.capture->AddAction([this, tag] { Camera(tag); });
    const int half = (box->width() - 30) / 2;
    slot.enlarge = FormParts::ActionButton(QStringLiteral("放大"), QRect(10, 158, half, 28), box, [this, i] { Enlarge(i); });
    slot.retake = FormParts::ActionButton(QStringLiteral("重拍"), QRect(20 + half, 158, half, 28), box, [this, tag] { Camera(tag); });
    // Enlarge and retake stay hidden until DidFinishPickingImage fills the slot.
    slot.enlarge->hide();
    slot.retake->hide();
  }
  if (choice) {
    FIncludeImageView = FormParts::RadioRow(QStringLiteral("交强险保单包含车船税"), QRect(15, y, width - 30, 30), FMainView,
                                            [this] { IsInclude(1); });
    FNotIncludeImageView = FormParts::RadioRow(QStringLiteral("交强险保单不包含车船税"), QRect(15, y + 32, width - 30, 30),
                                               FMainView, [this] { IsInclude(2); });
    // Both radio marks start unselected; IsInclude selects one and enables Next.
    for (platform::ImageView* mark : {FIncludeImageView, FNotIncludeImageView})
      mark->SetImage(platform::Image::Named(QStringLiteral("业务办理-单选-未选中")));
    y += kChoiceHeight;
  }
  FNextButton = new platform::Button(QRect(15, y + 10, width - 30, 40), FMainView);
  platform::SetTag(FNextButton, kNextButtonTag);
  FNextButton->AddAction([this] { NextButton(); });
  // Only Submit rows fix the button image here; viewDidLoad may still change it for the flag-based
  // kinds.
  SetNextImage(member_.next == Next::Submit ? kSubmitImage : kNextImage);
  SetView(FMainScrollView);
}

void PhotoStepViewController::viewDidLoad() {
  ScreenFeedback::SetTitle(QString::fromUtf8(member_.title));
  // The caption is replaced when FIsFillAgents is already set by the time the view loads.
  if (FIsFillAgents) FPromptLabel->SetText(QStringLiteral("请拍摄上传代理人身份证照片"));
  FMainScrollView->SetContentSize(FMainView->size());
  platform::AddSubview(FMainScrollView, FMainView);
  // Every slot is marked untaken again when the view loads, so Next asks for all photos.
  for (SlotState& slot : slots_) slot.taken = false;
  if (member_.next == Next::InspectionFlags) {
    auto record = VehicleDataObject::GetVehicleDataObject();
    // When both flags are already set, Next posts directly instead of opening another screen, so
    // it shows the submit image.
    const bool both = record->Int(QStringLiteral("IsInsuranceBool")) != 0 && record->Int(QStringLiteral("IsVehicleTaxFlagBool")) != 0;
    SetNextImage(both ? kSubmitImage : kNextImage);
  } else if (member_.next == Next::InsuranceChoice) {
    // The insurance step cannot go on until a tax choice is made; includeChoice_ 0 means no choice
    // yet.
    FNextButton->SetEnabled(false);
    includeChoice_ = 0;
  } else if (member_.next == Next::EnvironmentalUnits) {
    auto record = VehicleEnvironmentalDataObject::GetFVehicleEnvironmentalDataObject();
    if (record->Flag(QStringLiteral("IsSelectUnits"))) {
      SetNextImage(kNextImage);
    } else {
      // The submit image is also set for the disabled state, because PostVehicleEnvironmentalData
      // disables the button while it sends.
      FNextButton->SetBackgroundImage(platform::Image::Named(QString::fromUtf8(kSubmitImage)));
      FNextButton->SetBackgroundImage(platform::Image::Named(QString::fromUtf8(kSubmitImage)), platform::ControlState::Disabled);
    }
  }
}

void PhotoStepViewController::SetNextImage(const char* image) {
  FNextButton->SetBackgroundImage(platform::Image::Named(QString::fromUtf8(image)));
}

// The fixed-slot actions map front to slot 0 and back to slot 1; ShowSample and Enlarge ignore an
// index past SlotCount.
void PhotoStepViewController::FPositivePhotoAction() { ShowSample(0); }
void PhotoStepViewController::FNegativePhotoAction() { ShowSample(1); }
void PhotoStepViewController::EnlargePositiveAction() { Enlarge(0); }
void PhotoStepViewController::EnlargeNegativeAction() { Enlarge(1); }

void PhotoStepViewController::ShowSample(int slot) {
  if (slot >= SlotCount()) return;
  auto main = AppDelegate::SharedMainViewController();
  if (!main) return;
  // The zoom view copies the picture; the image view only carries it there.
  platform::ImageView sample(platform::Image::Named(QString::fromUtf8(member_.photos[slot].sample)));
  main->AddTapGestureRecognizer(&sample);
}

void PhotoStepViewController::Enlarge(int slot) {
  // Enlarge does nothing until that slot holds a taken photo.
  if (slot >= SlotCount() || !slots_[slot].taken) return;
  if (auto main = AppDelegate::SharedMainViewController()) main->LargerImage(slots_[slot].photo);
}

void PhotoStepViewController::Camera(int senderTag) {
  // One-slot steps never set FCurrentOperateInteger; DidFinishPickingImage always uses slot 0 for
  // them.
  if (SlotCount() > 1) FCurrentOperateInteger = senderTag;
  LoadImagePickerController();
}

void PhotoStepViewController::LoadImagePickerController() {
  platform::ImagePicker& picker = platform::ImagePicker::Instance();
  // The same guard, built from this screen's weak pointer, is passed to both the access request
  // and the picker.
  const platform::Guard guard(weak_from_this());
  // While the library access is undecided, asking makes the system put the question; the
  // camera opens without waiting for the answer.
  if (picker.PhotoLibraryAuthorizationStatus() == platform::ImagePicker::NotDetermined) {
    std::weak_ptr<platform::ViewController> weak = weak_from_this();
    picker.RequestPhotoLibraryAccess(guard, [weak](bool granted) {
      platform::Log(granted ? QStringLiteral("好") : QStringLiteral("不允许"));
      // A refusal dismisses through a weak pointer, so a screen already gone is left alone.
      if (auto self = weak.lock(); self && !granted) self->DismissViewController(true);
    });
  }
  QWidget* parent = nullptr;
  // Without a navigation controller the picker gets a null parent.
  if (auto app = AppDelegate::Shared(); app && app->FMainNavigationController) parent = app->FMainNavigationController->View();
  picker.Present(parent, platform::ImagePicker::Source::Camera, guard,
                 {[this](const QImage& image) { DidFinishPickingImage(image); }, [this] { DidCancel(); }});
}

void PhotoStepViewController::DidFinishPickingImage(const QImage& image) {
  int index = 0;
  if (SlotCount() > 1) {
    // With two slots, a stored tag other than 1 or 2 drops the picture. For example, tag 2 gives
    // index 1.
    if (FCurrentOperateInteger != 1 && FCurrentOperateInteger != 2) return;
    index = FCurrentOperateInteger - 1;
  }
  SlotState& slot = slots_[index];
  // The downscaled picture is kept in the slot; it reaches the record only when Next passes its
  // checks.
  slot.photo = Downscale(image, member_.limit);
  slot.imageView->SetImage(platform::Image::WithImage(slot.photo));
  slot.imageView->show();
  slot.capture->hide();
  slot.enlarge->show();
  slot.retake->show();
  slot.taken = true;
}

void PhotoStepViewController::IsInclude(int senderTag) {
  // Any tag other than 1 counts as "not included".
  includeChoice_ = senderTag == 1 ? 1 : 2;
  FNextButton->SetEnabled(true);
  setIncludeImageWithButtonTag(senderTag);
}

void PhotoStepViewController::setIncludeImageWithButtonTag(int tag) {
  if (tag == 1) {
    // Choosing "included" shows the submit image, because NextButton then posts instead of opening
    // the travel-tax screen.
    FormParts::ChooseRadio(FIncludeImageView, FNotIncludeImageView);
    SetNextImage(kSubmitImage);
  } else {
    FormParts::ChooseRadio(FNotIncludeImageView, FIncludeImageView);
    SetNextImage(kNextImage);
  }
}

void PhotoStepViewController::WritePhotosToRecord() {
  ApplicationRecord* record = RecordOf(member_.chain);
  // Each slot's photo is stored under its row's record field name, for example IdCardFrontImg for
  // slot 0 of an ID card step.
  for (int i = 0; i < SlotCount(); ++i) record->SetImage(QString::fromUtf8(member_.photos[i].recordField), slots_[i].photo);
}

void PhotoStepViewController::Open(const QString& className) {
  // The next screen is created by class name from the screen directory and pushed.
  ScreenFeedback::Push(ScreenDirectory::Shared().Make(className));
}

void PhotoStepViewController::NextButton() {
  // Slots are checked in order, so only the first missing photo's message shows, for the row's
  // number of seconds.
  for (int i = 0; i < SlotCount(); ++i) {
    if (!slots_[i].taken) {
      ScreenFeedback::ShortMessage(QString::fromUtf8(member_.photos[i].missing), member_.missingSeconds);
      return;
    }
  }
  // Only rows with a choice message need includeChoice_ to be set before going on.
  if (member_.choiceMissing && includeChoice_ == 0) {
    ScreenFeedback::ShortMessage(QString::fromUtf8(member_.choiceMissing), member_.missingSeconds);
    return;
  }
  // Photos are written before the branch, so the record holds them whether the next step is a push
  // or a submission.
  WritePhotosToRecord();
  switch (member_.next) {
    case Next::Open:
      Open(QString::fromUtf8(member_.nextScreen));
      return;
    case Next::InspectionFlags: {
      auto record = VehicleDataObject::GetVehicleDataObject();
      // Unset flags send the citizen to the matching missing step: insurance first, then travel
      // tax. Only with both set does this step submit.
      if (record->Int(QStringLiteral("IsInsuranceBool")) == 0) Open(QStringLiteral("InspectionInsuranceViewController"));
      else if (record->Int(QStringLiteral("IsVehicleTaxFlagBool")) == 0) Open(QStringLiteral("InspectionTraveltaxViewController"));
      else PostVehicleInfoData();
      return;
    }
    case Next::EnvironmentalUnits:
      if (VehicleEnvironmentalDataObject::GetFVehicleEnvironmentalDataObject()->Flag(QStringLiteral("IsSelectUnits")))
        Open(QString::fromUtf8(member_.nextScreen));
      else
        PostVehicleEnvironmentalData();
      return;
    case Next::InsuranceChoice:
      // includeChoice_ is 1 or 2 here, because the check above returned while it was 0.
      if (includeChoice_ == 1) PostVehicleInfoData();
      else Open(QString::fromUtf8(member_.nextScreen));
      return;
    case Next::Submit:
      if (member_.chain == Chain::Inspection) PostVehicleInfoData();
      else PostVehicleEnvironmentalData();
      return;
  }
}

// Maps the submitting row to the step the form is built for: InspectionFlags to DrivingLicense,
// InsuranceChoice to Insurance, and anything else to TravelTax.
InspectionStep PhotoStepViewController::SubmittingInspectionStep() const {
  if (member_.next == Next::InspectionFlags) return InspectionStep::DrivingLicense;
  if (member_.next == Next::InsuranceChoice) return InspectionStep::Insurance;
  return InspectionStep::TravelTax;
}

EnvironmentalStep PhotoStepViewController::SubmittingEnvironmentalStep() const {
  // EnvironmentalUnits rows submit as the driving-licence step, and every other row as the
  // organization-code step.
  return member_.next == Next::EnvironmentalUnits ? EnvironmentalStep::DrivingLicense : EnvironmentalStep::OrganizationCode;
}

void PhotoStepViewController::PostVehicleInfoData() {
  auto record = VehicleDataObject::GetVehicleDataObject();
  // The form is built from the shared record as it stands after WritePhotosToRecord.
  const QVariantMap form = VehicleInspectionApplicationForm(*record, SubmittingInspectionStep());
  if (auto main = AppDelegate::SharedMainViewController())
    main->StartLoadingAnimationWithTitle(QStringLiteral("提示"), QStringLiteral("正在提交数据..."));
  // shared_from_this requires this screen to be owned by a std::shared_ptr; the cast supplies the
  // delegate that receives the reply.
  PostVehicleInspection::Send(form, record->Text(QStringLiteral("PlateNumber")), AccountNumber(),
                              std::dynamic_pointer_cast<PostVehicleInspectionDelegate>(shared_from_this()));
}

void PhotoStepViewController::PostVehicleEnvironmentalData() {
  auto record = VehicleEnvironmentalDataObject::GetFVehicleEnvironmentalDataObject();
  const QVariantMap form = EnvironmentalLabelApplicationForm(*record, SubmittingEnvironmentalStep());
  if (auto main = AppDelegate::SharedMainViewController())
    main->StartLoadingAnimationWithTitle(QStringLiteral("提示"), QStringLiteral("正在提交数据..."));
  // The button stays disabled until either reply callback re-enables it, which prevents a second
  // send while one is pending.
  FNextButton->SetEnabled(false);
  PostEnvironmental::Send(form, record->Text(QStringLiteral("PlateNumber")), AccountNumber(),
                          std::dynamic_pointer_cast<PostEnvironmentalDelegate>(shared_from_this()));
}

void PhotoStepViewController::PostVehicleInspectionFinish(const QVariantMap& reply) {
  auto main = AppDelegate::SharedMainViewController();
  if (main) main->EndLoadingAnimation();
  // On a refusal the record is kept, so the citizen can correct it and send again.
  if (!ScreenFeedback::Succeeded(reply)) {
    ScreenFeedback::Alert(ScreenFeedback::Text(reply, QStringLiteral("Message")));
    return;
  }
  // Success releases the shared inspection record. Only the travel-tax step reports an inspection
  // success; the other submitting steps report a binding success.
  VehicleDataObject::VehicleDataObjectdealloc();
  if (main) {
    main->SetPromptDialogBoxType(SubmittingInspectionStep() == InspectionStep::TravelTax ? InspectionSuccessView
                                                                                        : BindingSuccessView);
  }
}

void PhotoStepViewController::PostVehicleInspectionError(const platform::Error& error) {
  if (auto main = AppDelegate::SharedMainViewController()) main->EndLoadingAnimation();
  // The alert shows the error's domain text.
  ScreenFeedback::Alert(error.domain);
}

void PhotoStepViewController::PostEnvironmentalFinish(const QVariantMap& reply) {
  auto main = AppDelegate::SharedMainViewController();
  if (main) main->EndLoadingAnimation();
  // The button comes back with every answer, so a refused application can be sent again.
  FNextButton->SetEnabled(true);
  if (!ScreenFeedback::Succeeded(reply)) {
    ScreenFeedback::Alert(ScreenFeedback::Text(reply, QStringLiteral("Message")));
    return;
  }
  // Success releases the shared environmental record before the success dialog is shown.
  VehicleEnvironmentalDataObject::VehicleEnvironmentalDataObjectdealloc();
  if (main) main->SetPromptDialogBoxType(EnvironmentalSuccessView);
}

void PhotoStepViewController::PostEnvironmentalError(const platform::Error& error) {
  // The button is re-enabled first, so a failed send can be retried.
  FNextButton->SetEnabled(true);
  if (auto main = AppDelegate::SharedMainViewController()) main->EndLoadingAnimation();
  ScreenFeedback::Alert(error.domain);
}
