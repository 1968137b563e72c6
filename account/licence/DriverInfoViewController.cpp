/*
 * Builds and drives the licence data form, both as the first entry and as the correction page
 * chosen by Kind. LoadView lays out number, file number, a two-by-two grid of four driving types
 * with select buttons, and the date, adding note room above each row when correcting. viewDidLoad
 * either locks the later types or shows the stored row with the office's marks. Picking a type
 * asks GetDrivingType what may follow the earlier picks, and kChoiceRules decides which later
 * fields clear and unlock. Next runs Checks, copies the texts into the shared DriverInfoDataModel,
 * and either pushes the photo page or reports to the correction wizard.
 */
#include "account/licence/DriverInfoViewController.h"

#include "account/licence/DriverDataProcessingObject.h"
#include "account/licence/DriverInfoDataModel.h"
#include "account/binding/SubmissionAnswer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"
#include "shell/ScreenDirectory.h"
#include "shell/WebImageLoader.h"

namespace {

constexpr int kRowHeight = 44;
constexpr int kFieldLeft = 110;
constexpr int kFieldWidth = 190;
// Example: a 44-point row holds a 32-point field placed 6 points below its top.
constexpr int kFieldHeight = kRowHeight - 12;
// The type fields are as wide as their list, two to a line.
constexpr int kTypeWidth = 84;
// Example: the second column starts at 110 + 84 + 12 = 206 and ends at 290, inside the 300 that a
// text field reaches.
constexpr int kTypeGap = 12;
constexpr int kTypeLine = 40;
// Room over each field of the correction page for the examiner's note.
constexpr int kNoteRoom = 15;

using D = DriverInfoViewController;

// clang-format off
// The type fields and their select controls, by the list's DriverType.
const struct {
  // Members to pointers, so one index (0 to 3) reaches both the text field and its button on this
  // page.
  platform::TextField* D::*field;
  platform::Button* D::*button;
} kTypeSlots[] = {
    {&D::DriverCarType,         &D::SelectCarTypeButton},
    {&D::DriverAddOneCarType,   &D::FDriverFirstButton},
    {&D::DriverAddTwoCarType,   &D::FDriverSecondButton},
    {&D::DriverAddThreeCarType, &D::FDriverThreeButton},
};

// A choice, by the list's DriverType: the first later field it clears (4: none), and the select
// controls of the second to fourth types afterwards (1 enabled, 0 disabled, -1 unchanged).
const struct {
  // Example: picking the first type (0) clears types 1 to 3, enables the second type's button and
  // disables the third and fourth. Picking the fourth (3) clears nothing and leaves every button
  // as it was.
  int clearFrom;
  int later[3];
} kChoiceRules[] = {
    {1, { 1,  0,  0}},
    {2, { 1,  1,  0}},
    {3, { 1,  1,  1}},
    {4, {-1, -1, -1}},
};
// clang-format on

}  // namespace

// A new entry reports a missing type on the type field and a missing date on the date field. A
// correction reports both on the file-number field.
const DriverInfoViewController::Kind DriverInfoViewController::kNewEntry{false, &D::DriverCarType, &D::DriverRegistrationDate};
const DriverInfoViewController::Kind DriverInfoViewController::kCorrection{true, &D::DriverFileNumber, &D::DriverFileNumber};

// DrivingTypes is the lookup that OpenTypeList asks for what may follow the earlier types.
DriverInfoViewController::DriverInfoViewController(const QString& nibName, const Kind& kind)
    : BindingFormPage(nibName, QStringLiteral("驾驶证信息"), QSize(84, 150)),
      DrivingTypes(&PublicFunction::GetDrivingType),
      kind_(kind) {}

// Any index outside 0 to 3 gives nullptr, which OpenTypeList treats as nothing to open.
platform::TextField* DriverInfoViewController::TypeField(int driverType) const {
  return driverType >= 0 && driverType < 4 ? this->*kTypeSlots[driverType].field : nullptr;
}

platform::Button* DriverInfoViewController::TypeButton(int driverType) const {
  return driverType >= 0 && driverType < 4 ? this->*kTypeSlots[driverType].button : nullptr;
}

void DriverInfoViewController::LoadView() {
  MakeForm();
  // Example: a new entry places the rows at tops 10, 54, 98 and 182. A correction shifts each down
  // by 15 more, giving 25, 84, 143 and 242.
  const int noteRoom = kind_.correction ? kNoteRoom : 0;
  // The mark frames the field column 6 points wider on each side: x 104, width 202, height minus
  // 3.
  auto markAround = [this](int top, int height) {
    return AddMark(QRect(kFieldLeft - 6, top + 1, kFieldWidth + 12, height - 3));
  };
  // Each text row moves `top` down by the note room and then by one row height. Example: 10
  // becomes 54 on a new entry.
  auto textRow = [&](int& top, const QString& caption, const QString& placeholder, platform::ImageView*& mark) {
    top += noteRoom;
    AddCaption(top, kRowHeight, caption);
    mark = markAround(top, kRowHeight);
    platform::TextField* field = AddField(QRect(kFieldLeft, top + 6, kFieldWidth, kFieldHeight), placeholder);
    top += kRowHeight;
    return field;
  };
  int top = 10;
  DriverNumber = textRow(top, QStringLiteral("驾驶证号"), QStringLiteral("请输入18位驾驶证号"), DriverBgImageView);
  DriverFileNumber = textRow(top, QStringLiteral("档案编号"), QStringLiteral("请输入12位档案编号"), DriverFileBgImageView);

  top += noteRoom;
  AddCaption(top, kRowHeight, QStringLiteral("准驾车型"));
  // One mark covers the whole grid: a row height plus one more type line, 84 points.
  DriverCarTypeGgImageView = markAround(top, kRowHeight + kTypeLine);
  for (int type = 0; type < 4; ++type) {
    // Example: type 3 sits at x 206 and y top + 6 + 40, in the second column of the second line.
    const QRect frame(kFieldLeft + (type % 2) * (kTypeWidth + kTypeGap), top + 6 + (type / 2) * kTypeLine, kTypeWidth, kFieldHeight);
    platform::TextField* field = AddField(frame, type == 0 ? QStringLiteral("请选择") : QString());
    this->*kTypeSlots[type].field = field;
    platform::Button* button = AddChoiceButton(field);
    this->*kTypeSlots[type].button = button;
    // Each button opens the list for its own index, the same as the matching *Action method.
    button->AddAction([this, type] { OpenTypeList(type); });
  }
  top += kRowHeight + kTypeLine;

  DriverRegistrationDate = textRow(top, QStringLiteral("有效起始日期"), QStringLiteral("请选择日期"), DriverDateBgImageView);
  // The button sits 20 points under the date row, at 246 on a new entry and 306 on a correction.
  AddNextButton(top + 20, kNextButtonTag, [this] { NextButton(); });
}

// The date picker is attached before the branch, so both kinds get it.
void DriverInfoViewController::viewDidLoad() {
  BindingFormPage::viewDidLoad();
  AttachDatePicker(DriverRegistrationDate);
  if (!kind_.correction) {
    // A later type waits for the one before it.
    for (int type = 1; type < 4; ++type) TypeButton(type)->setEnabled(false);
    return;
  }
  // The row is shown first and the examination second, so the office's marks and notes fall on
  // filled fields.
  ShowDriverData();
  ShowDriverExamineData();
}

// Stored values from DriverInfoDict, with the date read through StoredDate rather than Stored.
void DriverInfoViewController::ShowDriverData() {
  const QVariantMap& row = DriverInfoDict;
  DriverNumber->SetText(Stored(row, "DriverNumber"));
  DriverFileNumber->SetText(Stored(row, "ArchivesID"));
  DriverCarType->SetText(Stored(row, "QuasiDriving1"));
  DriverAddOneCarType->SetText(Stored(row, "QuasiDriving2"));
  DriverAddTwoCarType->SetText(Stored(row, "QuasiDriving3"));
  DriverAddThreeCarType->SetText(Stored(row, "QuasiDriving4"));
  DriverRegistrationDate->SetText(StoredDate(row, "LicensingDate"));
}

// Each entry pairs a flag and a note with its mark and the controls it governs. The type group
// brings its five controls with the numbers 3 and 4 instead of 1 and 0.
void DriverInfoViewController::ShowDriverExamineData() {
  ShowExamination(DriverExamineInfoDict,
                  {
                      {QStringLiteral("IsNumber"), QStringLiteral("NumberNote"), DriverBgImageView, {DriverNumber}, 1, 0},
                      {QStringLiteral("IsDocId"), QStringLiteral("DocIdNote"), DriverFileBgImageView, {DriverFileNumber}, 1, 0},
                      {QStringLiteral("IsTypeId1"),
                       QStringLiteral("TypeId1Note"),
                       DriverCarTypeGgImageView,
                       {DriverCarType, SelectCarTypeButton, FDriverFirstButton, FDriverSecondButton, FDriverThreeButton},
                       3,
                       4},
                      {QStringLiteral("IsValidDate"), QStringLiteral("ValidDateNote"), DriverDateBgImageView, {DriverRegistrationDate}, 1, 0},
                  });
}

// The four actions all lead into OpenTypeList with their type's index.
void DriverInfoViewController::DriverCarTypeAction() { OpenTypeList(0); }
void DriverInfoViewController::DriverAddOneCarTypeAction() { OpenTypeList(1); }
void DriverInfoViewController::DriverAddTwoCarTypeAction() { OpenTypeList(2); }
void DriverInfoViewController::DriverAddThreeCarTypeAction() { OpenTypeList(3); }

void DriverInfoViewController::OpenTypeList(int driverType) {
  platform::TextField* field = TypeField(driverType);
  if (!field) return;
  // Ending the editing first keeps an open keyboard from sitting over the list.
  platform::EndEditing(MainView);
  // All types for the first; for a later one what may be held with the earlier ones.
  QStringList earlier;
  // The earlier picks are sent comma-joined. Example: opening the third type sends the first and
  // second texts.
  for (int type = 0; type < driverType; ++type) earlier << TypeField(type)->Text();
  // With no lookup, or a lookup that gives nothing, the list stays empty and the branch below
  // locks the later types.
  const std::optional<QStringList> answer = DrivingTypes ? DrivingTypes(earlier.join(QLatin1Char(','))) : std::nullopt;
  FQuasiDrivingArray = answer.value_or(QStringList());
  if (FQuasiDrivingArray.isEmpty()) {
    // Nothing goes with these types: nothing more can be added after them.
    for (int type = driverType + 1; type < 4; ++type) TypeButton(type)->setEnabled(false);
    return;
  }
  // The list remembers which type it was opened for, so the chosen row lands in that field.
  FSelectPlateTypesTableView->DriverType = driverType;
  const QRect frame = field->geometry();
  // The list opens 2 points above the field's lower edge, flush with its left side.
  ShowList(FQuasiDrivingArray, QRect(frame.x(), frame.y() + frame.height() - 2, FSelectPlateTypesTableView->width(),
                                     FSelectPlateTypesTableView->height()));
}

// Writes the chosen entry into the type the list was opened for, then applies that type's rule.
// The list fades out even when the index or type is out of range.
void DriverInfoViewController::VehicleSelectPullDownTableView(::VehicleSelectPullDownTableView* list, int index) {
  const int driverType = list->DriverType;
  if (index >= 0 && index < FQuasiDrivingArray.size() && driverType >= 0 && driverType < 4) {
    TypeField(driverType)->SetText(FQuasiDrivingArray.at(index));
    const auto& rule = kChoiceRules[driverType];
    // Later picks were made against the earlier ones, so they are cleared when an earlier one
    // changes.
    for (int type = rule.clearFrom; type < 4; ++type) TypeField(type)->SetText(QString());
    for (int later = 0; later < 3; ++later) {
      // A -1 entry leaves that button as it was.
      if (rule.later[later] >= 0) TypeButton(later + 1)->setEnabled(rule.later[later] == 1);
    }
    // On the correction page a new pick marks the type group with the same 3 that Checks uses for
    // it.
    if (kind_.correction) WebImageLoader::InitImageRightOrError(DriverCarTypeGgImageView, 3);
  }
  FadeOutList();
}

// Returns the form's rules for the current texts. A correction adds one rule for each field the
// office rejected.
QList<BindingFormPage::Check> DriverInfoViewController::Checks() {
  const QString number = DriverNumber->Text();
  const QString file = DriverFileNumber->Text();
  const QString firstType = DriverCarType->Text();
  const QString date = DriverRegistrationDate->Text();
  // Several checks can hold for the same field. Example: a 17-digit number fails both the length
  // check and verificationID.
  QList<Check> checks = {
      {number.size() != 18, DriverNumber, QStringLiteral("驾驶证号码为18位！")},
      {!PublicFunction::verificationID(number), DriverNumber, QStringLiteral("请输入正确的驾驶证号码！")},
      {file.isEmpty(), DriverFileNumber, QStringLiteral("请输入档案编号！")},
      {file.size() != 12, DriverFileNumber, QStringLiteral("档案编号为12位！")},
      {!PublicFunction::ValidateOnlyNumbersAndLetters(file), DriverFileNumber, QStringLiteral("档案编号只能包含字母和数字！")},
      {firstType.isEmpty(), this->*kind_.typeCheckField, QStringLiteral("请选择准驾车型！")},
      {date.isEmpty(), this->*kind_.dateCheckField, QStringLiteral("请选择有效起始日期！")},
      {AfterNow(date), nullptr, QStringLiteral("有效起始日期不能大于今天日期！")},
  };
  // A new entry stops here. Comparing with the stored row applies only to a correction.
  if (!kind_.correction) return checks;
  // Each rejected field must differ from what the office saw, and turns accepted once it does;
  // of the types only the first is compared.
  const QVariantMap& row = DriverInfoDict;
  // Each rejected field brings an action that marks its group, using the same codes as the
  // examination display.
  auto mark = [](platform::ImageView* view, int type) { return [view, type] { WebImageLoader::InitImageRightOrError(view, type); }; };
  const std::pair<const char*, Check> rejectable[] = {
      {"IsNumber", {number == Stored(row, "DriverNumber"), DriverNumber, QStringLiteral("请正确输入驾驶证号码！"), mark(DriverBgImageView, 1)}},
      {"IsDocId", {file == Stored(row, "ArchivesID"), DriverFileNumber, QStringLiteral("请正确输入档案编号！"), mark(DriverFileBgImageView, 1)}},
      {"IsTypeId1",
       {firstType == Stored(row, "QuasiDriving1"), DriverCarType, QStringLiteral("请正确选择准驾车型！"), mark(DriverCarTypeGgImageView, 3)}},
      {"IsValidDate",
       {date == StoredDate(row, "LicensingDate"), DriverRegistrationDate, QStringLiteral("请正确选择起始日期！"), mark(DriverDateBgImageView, 1)}},
  };
  for (const auto& [flag, check] : rejectable) {
    // Only flags the examination did not accept add their rule. An accepted field may stay as it
    // was.
    if (!Accepted(DriverExamineInfoDict, QString::fromLatin1(flag))) checks.append(check);
  }
  return checks;
}

// Answers with the first failing rule of the current texts, without showing anything.
QString DriverInfoViewController::FirstFailure(platform::TextField** field) { return BindingFormPage::FirstFailure(Checks(), field); }

// Nothing is copied into the model until every check passes.
void DriverInfoViewController::NextButton() {
  platform::EndEditing(MainView);
  if (!RunChecks(Checks())) return;
  // The photo is not copied here. Only the texts go into the shared model.
  auto model = DriverInfoDataModel::ShareDriverInfoDataModel();
  model->Number = DriverNumber->Text();
  model->FileNumber = DriverFileNumber->Text();
  model->CarType = DriverCarType->Text();
  model->AddOneCarType = DriverAddOneCarType->Text();
  model->AddTwoCarType = DriverAddTwoCarType->Text();
  model->AddThreeCarType = DriverAddThreeCarType->Text();
  model->RegistrationDate = DriverRegistrationDate->Text();
  // A correction hands over to the wizard through ReportToWizard and does not push a page.
  if (kind_.correction) return ReportToWizard();
  auto main = AppDelegate::SharedMainViewController();
  // The photo page is pushed only when both the page and the main controller exist.
  if (auto next = ScreenDirectory::Shared().Make(QStringLiteral("DriverPhotoViewController")); next && main)
    main->PushViewController(next);
}

// The correction reply returns to this page through UpdataDriverBindDataFinish and
// UpdataDriverBindDataError.
void DriverInfoViewController::SubmitData() {
  DriverDataProcessingObject::GetDriverDataProcessingObject()->UpdataDriverBindData(
      std::dynamic_pointer_cast<UpdataDriverBindDataDelegate>(shared_from_this()));
}

// SubmissionAnswer shows the prompt on acceptance and the refusal message otherwise. No submit
// button is passed, so nothing is greyed.
void DriverInfoViewController::UpdataDriverBindDataFinish(const QVariantMap& reply) {
  if (!SubmissionAnswer::Accepted(reply, 0)) {
    // After a refusal the number's mark is reset with 0 and the page stays for another try.
    WebImageLoader::InitImageRightOrError(DriverBgImageView, 0);
    return;
  }
  // Once accepted, the processing object, the shared model and the wizard are released in turn.
  DriverDataProcessingObject::DriverDataProcessingObjectdealloc();
  DriverInfoDataModel::DeallocDriverInfoDataModel();
  ReleaseWizard();
}

// A failed request leaves the model and wizard in place for another try.
void DriverInfoViewController::UpdataDriverBindDataError(const platform::Error&) { SubmissionAnswer::Failed(); }
