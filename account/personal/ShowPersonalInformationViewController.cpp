/*
 * Shows the user's approved personal information read-only, reusing PersonalInformationForm and a
 * PhotoCaptureFlow built from the photo screen's slot table. LoadView builds the form, disables
 * the three pickers and places the photo slots with only their enlarge buttons visible. It then
 * moves the next button below the photos. viewDidLoad makes every text field read-only and fills
 * the fields from the app's UserInformationObject. The stored photos come from the user record,
 * and the next button goes back.
 */
#include "account/personal/ShowPersonalInformationViewController.h"

#include "account/personal/PersonalInfoExamineClass.h"
#include "account/personal/PersonalInformationPhotoViewController.h"
#include "account/binding/PhotoCaptureFlow.h"
#include "account/login/UserInformationObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"

ShowPersonalInformationViewController::ShowPersonalInformationViewController(const QString& nibName)
    : platform::ViewController(nibName) {}

ShowPersonalInformationViewController::~ShowPersonalInformationViewController() = default;

void ShowPersonalInformationViewController::LoadView() {
  auto* scroll = new platform::ScrollView(QRect(0, 0, 320, 455));
  platform::SetBackgroundColor(scroll, PublicFunction::GetColorWithString(QStringLiteral("#f2f2f2")));
  SetView(scroll);
  form.Build(scroll, QStringLiteral("返回个人中心"));
  form.FUnfolButton->AddAction([this] { UnfoldButton(); });
  form.FNextButton->AddAction([this] { BackPersonalCenterButton(); });
  // The pickers are disabled so the displayed credential type, province and city cannot be
  // changed.
  for (QWidget* field : {static_cast<QWidget*>(form.FCredentialsTypeButton), static_cast<QWidget*>(form.FProvincesButton),
                         static_cast<QWidget*>(form.FCityButton)})
    field->setEnabled(false);
  // The photos below the optional part, shown the way the photo screens show stored photos.
  photos_ = std::make_unique<PhotoCaptureFlow>(PersonalInformationPhotoViewController::SlotTable());
  // BuildSlots returns the bottom y of the slots placed in FNextButtonView from y 0. The button
  // goes 14 below that and the container grows to bottom plus 70. For example, a bottom of 300
  // puts the button at y 314 in a container 370 high.
  const int bottom = photos_->BuildSlots(form.FNextButtonView, 0);
  // The tags 1, 2 and 3 come from SlotTable; the results are dereferenced without a check.
  FPositiveImageView = photos_->SlotWithTag(1)->imageView;
  FBackImageView = photos_->SlotWithTag(2)->imageView;
  FHandheldImageView = photos_->SlotWithTag(3)->imageView;
  // Only viewing is offered: the take and sample buttons are hidden and the enlarge button is
  // shown.
  for (const PhotoCaptureFlow::Slot& slot : photos_->Slots()) {
    slot.takeButton->SetHidden(true);
    slot.sampleButton->SetHidden(true);
    slot.enlargeButton->SetHidden(false);
  }
  form.FNextButton->move(form.FNextButton->x(), bottom + 14);
  form.FNextButtonView->resize(form.FNextButtonView->width(), bottom + 70);
}

void ShowPersonalInformationViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("个人信息"));
  for (platform::TextField* field : {form.FNameTextField, form.FCredentialsTypeTextField, form.FCredentialsNumberTextField,
                                     form.FPhoneTextField, form.FProvincesTextField, form.FCityTextField,
                                     form.FUrgentNameTextField, form.FUrgentPhoneTextField, form.FUrgentRelationsTextField,
                                     form.FUrgentBloodTypeTextField})
  {
    field->setReadOnly(true);
    // Placeholders are cleared so a missing value shows as a blank field rather than a prompt.
    field->SetPlaceholder(QString());
  }
  form.FAddressTextView->SetEditable(false);
  form.IsUnfoldBool = true;
  UnfoldButton();
  ShowPersonalInformation();
}

void ShowPersonalInformationViewController::UnfoldButton() { form.UnfoldButton(); }

void ShowPersonalInformationViewController::ShowPersonalInformation() {
  auto app = AppDelegate::Shared();
  const auto user = app ? app->FUserInformationObject : nullptr;
  // Without an app or a user record the form stays empty and no photos are loaded.
  if (!user) return;
  // Each optional value that is missing is shown as an empty string.
  form.FNameTextField->SetText(user->UserName.value_or(QString()));
  form.FCredentialsTypeTextField->SetText(PersonalInformationForm::CredentialsName(user->CredentialsID));
  form.FCredentialsNumberTextField->SetText(user->CredentialsNumber.value_or(QString()));
  form.FPhoneTextField->SetText(user->PhoneNumber.value_or(QString()));
  form.FProvincesTextField->SetText(user->Province.value_or(QString()));
  form.FCityTextField->SetText(user->City.value_or(QString()));
  form.FAddressTextView->SetText(user->Address.value_or(QString()));
  form.FUrgentNameTextField->SetText(user->ContactName.value_or(QString()));
  form.FUrgentPhoneTextField->SetText(user->ContactPhone.value_or(QString()));
  form.FUrgentRelationsTextField->SetText(user->Relationship.value_or(QString()));
  form.FUrgentBloodTypeTextField->SetText(user->BloodType.value_or(QString()));
  photos_->ShowStored(PersonalInfoExamineClass::PersonalInfoDictFromUserRecord());
  // The display's downloads leave the back button alone.
  PhotoCaptureFlow::EndBack(true);
}

void ShowPersonalInformationViewController::BackPersonalCenterButton() {
  // Nothing happens when there is no main view controller.
  if (auto main = AppDelegate::SharedMainViewController()) main->Back();
}
