/*
 * Drives the entry screen for the personal information in two modes, chosen once in viewDidLoad
 * from the user record's RealNameExamine. In first entry the form starts folded and empty;
 * NextButton checks the fields, writes them into the shared PersonalInformationDataModel and
 * pushes the photo screen by name. In correction mode, PersonalInfoDict and
 * PersonalInfoExamineDict fill the form, accepted groups are locked and rejected ones show their
 * notes. NextButton then also requires each rejected group to change, and it registers the screen
 * with PersonalInfoExamineClass instead of pushing. One pull-down list serves all three choices.
 */
#include "account/personal/PersonalInformationInputViewController.h"

#include "account/binding/BindingTable.h"
#include "account/personal/MyMessageDataProcessingObject.h"
#include "account/personal/PersonalInfoExamineClass.h"
#include "account/personal/PersonalInformationDataModel.h"
#include "account/login/UserInformationObject.h"
#include "platform/core/Values.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"
#include "shell/ResourceList.h"
#include "shell/ScreenDirectory.h"
#include "shell/WebImageLoader.h"

namespace {

// Values for the list's PersonalInformation member; VehicleSelectPullDownTableView reads them to
// decide which field a chosen row fills.
constexpr int kListTypes = 0;
constexpr int kListProvinces = 1;
constexpr int kListCities = 2;
const QString kNoNote = QStringLiteral("尚未填写错误原因");

std::shared_ptr<MainViewController> Main() { return AppDelegate::SharedMainViewController(); }

QString NoteOf(const QVariantMap& examination, const char* key) {
  const QVariant note = examination.value(QString::fromLatin1(key));
  // An absent key and an explicit null both give kNoNote, and any other value is shown as its
  // text, even an empty one.
  return !note.isValid() || platform::IsNull(note) ? kNoNote : platform::TextOf(note);
}

bool FlagAccepted(const QVariantMap& examination, const char* flag) {
  // Any nonzero flag counts as accepted, and 0 as rejected.
  return platform::IntValue(examination.value(QString::fromLatin1(flag))) != 0;
}

}  // namespace

PersonalInformationInputViewController::PersonalInformationInputViewController(const QString& nibName)
    : platform::ViewController(nibName) {}

PersonalInformationInputViewController::~PersonalInformationInputViewController() {
  // Leaving the first correction step abandons the correction.
  if (correction_) {
    // The model goes along with the wizard, so neither outlives the correction that was abandoned.
    PersonalInformationDataModel::PersonalInformationDataModeldealloc();
    PersonalInfoExamineClass::deallocExamineClass();
  }
}

bool PersonalInformationInputViewController::IsCorrectionMode() {
  auto app = AppDelegate::Shared();
  // Status 2 selects correction. Any other value, or no app or no user record, means first entry.
  return app && app->FUserInformationObject && app->FUserInformationObject->RealNameExamine == 2;
}

void PersonalInformationInputViewController::LoadView() {
  auto* scroll = new platform::ScrollView(QRect(0, 0, 320, 455));
  platform::SetBackgroundColor(scroll, PublicFunction::GetColorWithString(QStringLiteral("#f2f2f2")));
  SetView(scroll);
  // A title is passed, so FNextButton exists and its action can be attached below.
  form.Build(scroll, QStringLiteral("下一步"));
  form.FUnfolButton->AddAction([this] { UnfoldButton(); });
  form.FCredentialsTypeButton->AddAction([this] { CredentialsTypeButton(); });
  form.FProvincesButton->AddAction([this] { ProvincesButton(); });
  form.FCityButton->AddAction([this] { CityButton(); });
  form.FNextButton->AddAction([this] { NextButton(); });
}

void PersonalInformationInputViewController::viewDidLoad() {
  // The mode is fixed here and later read by the destructor, UnfoldButton and NextButton. It does
  // not follow status changes while the screen is open.
  correction_ = IsCorrectionMode();
  if (auto main = Main()) main->SetMiddleLabelText(QStringLiteral("个人信息"));
  InitSelectTableView();
  InitSelectTableViewData();
  // Type 1 preselects the first list entry; in correction mode, ShowDriverData may replace it.
  FCredentialsTypeInteger = 1;
  form.FCredentialsTypeTextField->SetText(PersonalInformationForm::CredentialsName(1));
  for (platform::TextField* field : {form.FNameTextField, form.FCredentialsNumberTextField, form.FPhoneTextField,
                                     form.FUrgentNameTextField, form.FUrgentPhoneTextField, form.FUrgentRelationsTextField,
                                     form.FUrgentBloodTypeTextField})
    field->SetDelegate(this);
  form.FAddressTextView->SetDelegate(this);
  // Correction sets the flag to true so the following call unfolds the optional part, while first
  // entry folds it. That call is also what places the form in the scroll view.
  if (correction_) {
    ShowDriverData();
    ShowDriverExamineData();
    form.IsUnfoldBool = true;
  } else {
    form.IsUnfoldBool = false;
  }
  UnfoldButton();
}

void PersonalInformationInputViewController::InitSelectTableView() {
  // One list serves all three choices. It is a child of FMainView, so it scrolls with the form.
  FSelectPlateTypesTableView = new ::VehicleSelectPullDownTableView(QRect(0, 0, 266, 150), form.FMainView);
  FSelectPlateTypesTableView->setPullDownTableViewDelegate(this);
  FSelectPlateTypesTableView->setVisible(false);
  platform::SetBackgroundColor(FSelectPlateTypesTableView, Qt::white);
  // The recognizer gets no action here; its effect comes entirely from ShouldReceiveTouch.
  auto* tap = new platform::TapGestureRecognizer(form.FScrollView);
  tap->SetDelegate(this);
}

void PersonalInformationInputViewController::InitSelectTableViewData() {
  FCredentialsDataArray = PersonalInformationForm::CredentialsNames();
  FProvincesDataArray = ResourceList::Names(ResourceList::Array(QStringLiteral("Province")));
  // Cities are filled only when the city button is pressed, from the chosen province.
  FCityDataArray.clear();
}

bool PersonalInformationInputViewController::ShouldReceiveTouch(platform::GestureRecognizer*, const platform::Touch& touch) {
  QWidget* list = FSelectPlateTypesTableView;
  // Touches inside the open list are refused so that a tap picks a row rather than closing the
  // list.
  if (list && list->isVisible() && touch.view && (touch.view == list || list->isAncestorOf(touch.view))) return false;
  QWidget* view = touch.view.data();
  if (view && (view == form.FMainView || form.FMainView->isAncestorOf(view))) {
    // A tap into a field edits it; anywhere else ends editing.
    const bool editor = dynamic_cast<platform::TextField*>(view) || dynamic_cast<platform::TextView*>(view) ||
                        (view->parentWidget() && dynamic_cast<platform::TextView*>(view->parentWidget()));
    if (!editor) platform::EndEditing(form.FMainView);
    // Any tap elsewhere in the form closes the list, even one that goes into a field.
    if (list) list->setVisible(false);
  }
  return true;
}

void PersonalInformationInputViewController::UnfoldButton() {
  const bool unfolded = form.UnfoldButton();
  // Only in first entry does an unfold scroll to the bottom to show the new rows and the next
  // button; for example, 706 − 455 gives an offset of 251.
  if (unfolded && !correction_) {
    const int bottom = form.FMainView->height() - form.FScrollView->height();
    if (bottom > 0) form.FScrollView->SetContentOffset(QPoint(0, bottom), true);
  }
}

void PersonalInformationInputViewController::DidBeginEditing(platform::TextField* field) { KeepVisible(field); }

void PersonalInformationInputViewController::DidBeginEditing(platform::TextView* view) { KeepVisible(view); }

void PersonalInformationInputViewController::KeepVisible(QWidget* editor) {
  const QPoint top = editor->mapTo(form.FMainView, QPoint(0, 0));
  // Puts the editor's middle at the middle of the screen height less 280. On a screen 568 high, an
  // editor with its top at 400 and height 32 gives 400 + 16 − 144 = 272. A result of zero or less
  // leaves the scroll as it is.
  const int offset = top.y() + editor->height() / 2 - (platform::Device::ScreenSize().height() - 280) / 2;
  if (offset > 0) form.FScrollView->SetContentOffset(QPoint(0, offset), true);
}

void PersonalInformationInputViewController::MessageError(QWidget* field, const QString& message, int seconds) {
  if (field == form.FCredentialsTypeTextField) {
    // The type field takes no touches, since its button lies on top, so it is not focused; the
    // scroll instead leaves 60 points above it.
    form.FScrollView->SetContentOffset(QPoint(0, field->mapTo(form.FMainView, QPoint(0, 0)).y() - 60), true);
  } else {
    // The field may have been scrolled out of sight since it was filled in.
    form.FScrollView->ScrollViewToVisible(field, false);
    // Only editors that are responders take focus; for any other widget the cast yields null and
    // focus is left alone.
    if (auto* responder = dynamic_cast<platform::Responder*>(field)) responder->BecomeFirstResponder();
  }
  if (auto main = Main()) main->SetMessageErrorWarning(message, seconds);
}

void PersonalInformationInputViewController::SetSelectTypesTableView(QWidget* field, const QStringList& data) {
  FSelectPlateTypesTableView->InitDataSoure(data);
  const QRect frame(field->mapTo(form.FMainView, QPoint(0, 0)), field->size());
  // The list sits 14 left of the field, 2 below it and 14 wider, and it keeps its own height of
  // 150.
  FSelectPlateTypesTableView->setGeometry(frame.x() - 14, frame.bottom() + 2, frame.width() + 14,
                                          FSelectPlateTypesTableView->height());
  FSelectPlateTypesTableView->setVisible(true);
  // Raised so that it covers any rows created after it.
  FSelectPlateTypesTableView->raise();
}

void PersonalInformationInputViewController::CredentialsTypeButton() {
  platform::EndEditing(form.FMainView);
  // The kind is set before the list shows, so the selection handler knows which field to fill.
  FSelectPlateTypesTableView->PersonalInformation = kListTypes;
  SetSelectTypesTableView(form.FCredentialsTypeTextField, FCredentialsDataArray);
}

void PersonalInformationInputViewController::ProvincesButton() {
  platform::EndEditing(form.FMainView);
  FSelectPlateTypesTableView->PersonalInformation = kListProvinces;
  SetSelectTypesTableView(form.FProvincesTextField, FProvincesDataArray);
}

void PersonalInformationInputViewController::CityButton() {
  platform::EndEditing(form.FMainView);
  // Rebuilt on every press from the province text, so a new province gives its own cities.
  FCityDataArray = ResourceList::NamesUnder(QStringLiteral("City"), form.FProvincesTextField->Text());
  FSelectPlateTypesTableView->PersonalInformation = kListCities;
  SetSelectTypesTableView(form.FCityTextField, FCityDataArray);
}

void PersonalInformationInputViewController::VehicleSelectPullDownTableView(::VehicleSelectPullDownTableView* list, int index) {
  list->setVisible(false);
  const QStringList& rows = list->DataSoure();
  // An index outside the rows only closes the list.
  if (index < 0 || index >= rows.size()) return;
  switch (list->PersonalInformation) {
    case kListTypes:
      form.FCredentialsTypeTextField->SetText(rows.at(index));
      // List rows count from 0 and stored types from 1, so row 0 becomes type 1.
      FCredentialsTypeInteger = index + 1;
      break;
    case kListProvinces:
      // Another province's cities do not belong to the new one.
      if (form.FProvincesTextField->Text() != rows.at(index)) form.FCityTextField->SetText(QString());
      form.FProvincesTextField->SetText(rows.at(index));
      break;
    case kListCities:
      form.FCityTextField->SetText(rows.at(index));
      break;
    default:
      break;
  }
}

void PersonalInformationInputViewController::NextButton() {
  platform::EndEditing(form.FMainView);
  FSelectPlateTypesTableView->setVisible(false);
  const QString name = form.FNameTextField->Text();
  const QString number = form.FCredentialsNumberTextField->Text();
  const QString phone = form.FPhoneTextField->Text();
  const QString address = form.FAddressTextView->Text();
  // Checks run top to bottom and stop at the first failure, which is scrolled to and shown for 2
  // seconds. The number must pass both validateIdentityCard and verificationID.
  if (!PublicFunction::validatename(name)) return MessageError(form.FNameTextField, QStringLiteral("请您输入正确的姓名"), 2);
  if (!PublicFunction::validateIdentityCard(number))
    return MessageError(form.FCredentialsNumberTextField, QStringLiteral("您输入的证件号码不符合规范"), 2);
  if (!PublicFunction::verificationID(number))
    return MessageError(form.FCredentialsNumberTextField, QStringLiteral("请输入正确的身份证号码"), 2);
  if (!PublicFunction::checkTel(phone)) return MessageError(form.FPhoneTextField, QStringLiteral("您输入的手机号不符合规范"), 2);
  // The address is a text view, so it is focused here directly rather than through MessageError.
  if (address.isEmpty()) {
    if (auto main = Main()) main->SetMessageErrorWarning(QStringLiteral("联系地址不能为空,请输入联系地址"), 2);
    form.FAddressTextView->BecomeFirstResponder();
    return;
  }
  if (correction_) {
    const QVariantMap& stored = PersonalInfoDict;
    auto text = [&](const char* key) { return platform::TextOf(stored.value(QString::fromLatin1(key))); };
    // Each rejected group must differ from its stored value. Once it does, its mark is switched,
    // so groups that passed keep their new marks even if a later group fails.
    if (!FlagAccepted(PersonalInfoExamineDict, "IsNameOnId")) {
      if (name == text("UserName")) return MessageError(form.FNameTextField, QStringLiteral("请修改姓名信息"), 2);
      WebImageLoader::InitImageRightOrError(form.FNameImageView, 1);
    }
    if (!FlagAccepted(PersonalInfoExamineDict, "IsNationalId")) {
      // The document group counts as unchanged only when both the number and the shown type name
      // match the stored ones; changing either one is enough.
      const QString storedType = PersonalInformationForm::CredentialsName(platform::IntValue(stored.value("CredentialsID")));
      if (number == text("CredentialsNumber") && form.FCredentialsTypeTextField->Text() == storedType)
        return MessageError(form.FCredentialsTypeTextField, QStringLiteral("请修改证件类型或证件号码信息"), 2);
      WebImageLoader::InitImageRightOrError(form.FCredentialsNumberImageView, 1);
    }
    if (!FlagAccepted(PersonalInfoExamineDict, "IsMobile")) {
      if (phone == text("PhoneNumber")) return MessageError(form.FPhoneTextField, QStringLiteral("请修改手机号码信息"), 2);
      WebImageLoader::InitImageRightOrError(form.FPhoneImageView, 1);
    }
    if (!FlagAccepted(PersonalInfoExamineDict, "IsAddress")) {
      if (address == text("Address")) {
        form.FAddressTextView->BecomeFirstResponder();
        if (auto main = Main()) main->SetMessageErrorWarning(QStringLiteral("请修改联系地址信息"), 2);
        return;
      }
      WebImageLoader::InitImageRightOrError(form.FAddressImageView, 5);
    }
  }
  // The model is written only after every check has passed, and the writes are the same in both
  // modes.
  auto model = PersonalInformationDataModel::GetPersonalInformationDataModel();
  model->NameOnId = name;
  model->PapersTypeId = FCredentialsTypeInteger;
  model->NationalId = number;
  model->TelephoneNumber = phone;
  model->ProvinceName = form.FProvincesTextField->Text();
  model->CityName = form.FCityTextField->Text();
  model->Address = address;
  model->LinkmanName = form.FUrgentNameTextField->Text();
  model->LinkTelephone = form.FUrgentPhoneTextField->Text();
  model->Relation = form.FUrgentRelationsTextField->Text();
  model->BloodTypeName = form.FUrgentBloodTypeTextField->Text();
  // In correction the screen registers itself as the wizard's delegate and stops here, without
  // pushing the photo screen.
  if (correction_) {
    PersonalInfoExamineClass::ShareExamineClass()->setPersonalInfoExamineClassDelegate(
        std::dynamic_pointer_cast<PersonalInfoExamineClassDelegate>(shared_from_this()));
    return;
  }
  // The photo page by name: it asks this screen's mode, so the two do not include each other.
  auto main = Main();
  if (!main) return;
  // If the directory has no screen under that name, nothing is pushed.
  if (auto photos = ScreenDirectory::Shared().Make(QStringLiteral("PersonalInformationPhotoViewController")))
    main->PushViewController(photos);
}

void PersonalInformationInputViewController::ShowDriverData() {
  // The keys are the user-record names (UserName, CredentialsNumber and so on), not the model's
  // property names.
  auto text = [&](const char* key) { return platform::TextOf(PersonalInfoDict.value(QString::fromLatin1(key))); };
  form.FNameTextField->SetText(text("UserName"));
  const int type = platform::IntValue(PersonalInfoDict.value(QStringLiteral("CredentialsID")));
  // A stored type outside the list reads as the first entry, type 1.
  FCredentialsTypeInteger = type >= 1 && type <= FCredentialsDataArray.size() ? type : 1;
  form.FCredentialsTypeTextField->SetText(PersonalInformationForm::CredentialsName(FCredentialsTypeInteger));
  form.FCredentialsNumberTextField->SetText(text("CredentialsNumber"));
  form.FPhoneTextField->SetText(text("PhoneNumber"));
  form.FProvincesTextField->SetText(text("Province"));
  form.FCityTextField->SetText(text("City"));
  form.FAddressTextView->SetText(text("Address"));
  form.FUrgentNameTextField->SetText(text("ContactName"));
  form.FUrgentPhoneTextField->SetText(text("ContactPhone"));
  form.FUrgentRelationsTextField->SetText(text("Relationship"));
  form.FUrgentBloodTypeTextField->SetText(text("BloodType"));
}

void PersonalInformationInputViewController::ShowDriverExamineData() {
  // The optional contact fields are locked in correction mode, whatever the examination says.
  for (platform::TextField* field : {form.FUrgentNameTextField, form.FUrgentPhoneTextField, form.FUrgentRelationsTextField,
                                     form.FUrgentBloodTypeTextField})
    field->SetEnabled(false);
  // accepted and rejected are the mark states passed to InitImageRightOrError; the address uses 5
  // and 6 where the other groups use 1 and 0.
  struct Group {
    const char* flag;
    const char* note;
    platform::ImageView* mark;
    platform::Label* label;
    std::vector<QWidget*> locked;
    int accepted;
    int rejected;
  };
  const Group groups[] = {
      {"IsNameOnId", "NameOnIdNote", form.FNameImageView, form.FNameErrorMessagesLabel, {form.FNameTextField}, 1, 0},
      {"IsNationalId", "NationalIdNote", form.FCredentialsNumberImageView, form.FCredentialsNumberErrorMessagesLabel,
       {form.FCredentialsNumberTextField, form.FCredentialsTypeButton}, 1, 0},
      {"IsMobile", "MobileNote", form.FPhoneImageView, form.FPhoneErrorMessagesLabel, {form.FPhoneTextField}, 1, 0},
      {"IsAddress", "AddressNote", form.FAddressImageView, form.FAddresMessagesLabel,
       {form.FAddressTextView, form.FProvincesButton, form.FCityButton}, 5, 6},
  };
  for (const Group& group : groups) {
    const bool accepted = FlagAccepted(PersonalInfoExamineDict, group.flag);
    WebImageLoader::InitImageRightOrError(group.mark, accepted ? group.accepted : group.rejected);
    // An accepted group locks its widgets: a text view by turning off editing, anything else by
    // disabling it. A rejected group shows its note; for example, IsMobile 0 sets mark state 0 and
    // shows MobileNote, or kNoNote if it is missing.
    if (accepted) {
      for (QWidget* widget : group.locked) {
        if (auto* view = dynamic_cast<platform::TextView*>(widget))
          view->SetEditable(false);
        else
          widget->setEnabled(false);
      }
    } else {
      group.label->SetText(NoteOf(PersonalInfoExamineDict, group.note));
      group.label->setVisible(true);
    }
  }
}

void PersonalInformationInputViewController::SubmitData() {
  // The screen receives the update result as the delegate of UpdataMyMessageBindData.
  MyMessageDataProcessingObject::GetMyMessageDataProcessingObject()->UpdataMyMessageBindData(
      std::dynamic_pointer_cast<UpdataMyMessageBindDataDelegate>(shared_from_this()));
}

void PersonalInformationInputViewController::UpdataMyMessageBindDataFinish(const QVariantMap& reply) {
  auto main = Main();
  // Success means IsSuccess equals 1. The processing object, model and wizard are then all
  // released, ending the correction. Any other reply shows the server's Message in an alert.
  if (platform::IntValue(reply.value(QStringLiteral("IsSuccess"))) == 1) {
    if (main) {
      main->EndLoadingAnimation();
      main->SetPromptDialogBoxType(5);
    }
    MyMessageDataProcessingObject::MyMessageDataProcessingObjectdealloc();
    PersonalInformationDataModel::PersonalInformationDataModeldealloc();
    PersonalInfoExamineClass::deallocExamineClass();
    return;
  }
  (new platform::AlertView(QStringLiteral("提示"), platform::TextOf(reply.value(QStringLiteral("Message"))), nullptr,
                           {QStringLiteral("确定")}))->Show();
}

// A transport failure shows a fixed alert and keeps the screen, the model and the wizard as they
// were.
void PersonalInformationInputViewController::UpdataMyMessageBindDataError(const platform::Error&) {
  (new platform::AlertView(QStringLiteral("提示"), QStringLiteral("提交数据出错,请稍后再试."), nullptr, {QStringLiteral("确定")}))
      ->Show();
}
