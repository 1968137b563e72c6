/*
 * Builds, checks and hands on the vehicle form for both the new entry and the correction page,
 * which differ only by the Kind passed in. LoadView creates the fields and marks from kRows and
 * must run before viewDidLoad, which sets defaults and, for a correction, the stored row and then
 * the office's marks. The three choice fields are filled only through one shared pull-down list
 * that records plate type and use as 1-based codes. NextButton runs Checks() and copies the page
 * into the shared model; SubmitData's answer releases it.
 */
#include "account/vehicle/VehicleInfoViewController.h"

#include "account/binding/SubmissionAnswer.h"
#include "account/vehicle/VehicleDataProcessingObject.h"
#include "account/vehicle/VehicleInfoDataModel.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"
#include "shell/ResourceList.h"
#include "shell/ScreenDirectory.h"
#include "shell/WebImageLoader.h"

namespace {

constexpr int kRowHeight = 44;
constexpr int kFieldLeft = 110;
constexpr int kFieldWidth = 190;
constexpr int kPrefixWidth = 60;
// Plate row worked through: the prefix box spans x 110 to 170, the number box runs from 184 to the
// common right edge 300 (110 + 190), so it is 116 wide with a 14-point gap after the prefix.
constexpr int kNumberLeft = kFieldLeft + 74;
// Room over each field of the correction page for the examiner's note.
constexpr int kNoteRoom = 15;

using V = VehicleInfoViewController;

// One row of the form: the caption, the placeholder, the field it fills and its mark.
struct FormRow {
  const char16_t* caption;
  const char16_t* placeholder;
  // Pointers to members, so LoadView can store each created widget into the named member of the
  // page being built.
  platform::TextField* V::*field;
  platform::ImageView* V::*mark;
  int width = kFieldWidth;
};

// clang-format off
const FormRow kRows[] = {
    {u"号牌种类",     u"",               &V::VehicleType,                 &V::VehicleTypeImage},
    {u"号牌号码",     u"",               &V::VehicleNumberType,           &V::VehicleNumberImage, kPrefixWidth},
    {u"使用性质",     u"",               &V::VehicleUseNature,            &V::VehicleUseNatureImage},
    {u"品牌型号",     u"请输入品牌型号", &V::VehicleModel,                &V::VehicleModelImage},
    {u"车辆识别代号", u"后6位",          &V::VehicleIdentificationNumber, &V::VehicleIdentificationNumberImage},
    {u"发动机号",     u"后6位",          &V::VehicleEngineNumber,         &V::VehicleEngineNumberImage},
    {u"注册日期",     u"请选择注册日期", &V::VehicleRegistrationDate,     &V::VehicleRegistrationDateImage},
};
// clang-format on

}  // namespace

const VehicleInfoViewController::Kind VehicleInfoViewController::kNewEntry{
    false, u"车辆识别号只能包含字母和数字！", u"请输入发动机后6位！", u"发动机后号码不能大于6位！", false};
const VehicleInfoViewController::Kind VehicleInfoViewController::kCorrection{
    true, u"车辆识别代号只能包含字母和数字！", u"请输入发动机号后6位！", u"发动机号不能大于6位！", true};

VehicleInfoViewController::VehicleInfoViewController(const QString& nibName, const Kind& kind)
    : BindingFormPage(nibName, QStringLiteral("机动车信息"), QSize(266, 150)), kind_(kind) {}

void VehicleInfoViewController::LoadView() {
  MakeForm();
  // Worked: a new entry places rows at top 10, 54, 98 and so on; a correction adds 15 before each,
  // giving 25, 84, 143, and ends at 423 instead of 318, which also moves the next button down.
  const int noteRoom = kind_.correction ? kNoteRoom : 0;
  int top = 10;
  for (const FormRow& row : kRows) {
    top += noteRoom;
    AddCaption(top, kRowHeight, QString::fromUtf16(row.caption));
    const QRect frame(kFieldLeft, top + 6, row.width, kRowHeight - 12);
    // The mark frames the field's box (the plate's prefix and number together).
    const int markRight = row.field == &V::VehicleNumberType ? kFieldLeft + kFieldWidth : frame.right();
    // The mark reaches 6 points past the box on each side and spans y top + 1 to top + 42; for the
    // plate row it runs from x 104 to 306, over both boxes.
    this->*row.mark = AddMark(QRect(QPoint(frame.x() - 6, top + 1), QPoint(markRight + 6, top + kRowHeight - 2)));
    this->*row.field = AddField(frame, QString::fromUtf16(row.placeholder));
    if (row.field == &V::VehicleNumberType) {
      // The rest of the plate sits beside its prefix.
      VehicleNumber = AddField(QRect(kNumberLeft, top + 6, kFieldLeft + kFieldWidth - kNumberLeft, kRowHeight - 12),
                               QStringLiteral("如A12345"));
    }
    top += kRowHeight;
  }
  // Each choice field gets a button that opens its list through the matching Select method.
  VehicleTypeSelectButton = AddChoiceButton(VehicleType);
  VehicleNumberTypeButton = AddChoiceButton(VehicleNumberType);
  VehicleUseNatureSelectButton = AddChoiceButton(VehicleUseNature);
  VehicleTypeSelectButton->AddAction([this] { SelectVehicleTypeButton(); });
  VehicleNumberTypeButton->AddAction([this] { SelectVehicleNumberTypeButton(); });
  VehicleUseNatureSelectButton->AddAction([this] { SelectVehicleUseTypeButton(); });
  AddNextButton(top + 20, kNextButtonTag, [this] { NextButton(); });
}

void VehicleInfoViewController::viewDidLoad() {
  BindingFormPage::viewDidLoad();
  // The use list is fixed here, so use code 1 is 非营运 and 2 is 营运, as the model stores them.
  VehicleTypeArray = ResourceList::Texts(QStringLiteral("PlateTypes"));
  VehiclePlateNumberTypeArray = ResourceList::Texts(QStringLiteral("LicenseReferred"));
  VehicleUseArray = {QStringLiteral("非营运"), QStringLiteral("营运")};
  // Defaults before any stored row: the second plate type, the first use and the first prefix; an
  // empty prefix list leaves the prefix empty.
  VehicleTypeID = 2;
  VehicleUseID = 1;
  VehicleType->SetText(EntryAt(VehicleTypeArray, VehicleTypeID));
  VehicleNumberType->SetText(VehiclePlateNumberTypeArray.value(0));
  VehicleUseNature->SetText(EntryAt(VehicleUseArray, VehicleUseID));
  AttachDatePicker(VehicleRegistrationDate);
  // Correction only: the stored row fills the fields, then the examination result lays its marks
  // and notes over them; each step is skipped while its map is empty.
  if (kind_.correction) {
    if (!VehicleInfoExamineDictionary.isEmpty()) ShowVehicleData();
    if (!VehicleInfoDictionary.isEmpty()) ShowVehicleExamineData();
  }
}

void VehicleInfoViewController::ShowVehicleData() {
  const QVariantMap& row = VehicleInfoExamineDictionary;
  // The stored codes replace the defaults, so a later Next stores these codes unless the user
  // picks again.
  VehicleTypeID = platform::IntValue(row.value(QStringLiteral("VehicleType")));
  VehicleUseID = platform::IntValue(row.value(QStringLiteral("UseNature")));
  // A stored code outside its list leaves the field empty.
  VehicleType->SetText(EntryAt(VehicleTypeArray, VehicleTypeID));
  VehicleUseNature->SetText(EntryAt(VehicleUseArray, VehicleUseID));
  // The stored plate is one string: its first character goes to the prefix box and the rest to the
  // number; an empty plate leaves both empty.
  const QString plate = Stored(row, "LicenseNumber");
  VehicleNumberType->SetText(plate.left(1));
  VehicleNumber->SetText(plate.mid(1));
  VehicleModel->SetText(Stored(row, "BrandModel"));
  VehicleIdentificationNumber->SetText(Stored(row, "VehicleCode"));
  VehicleEngineNumber->SetText(Stored(row, "EngineId"));
  VehicleRegistrationDate->SetText(StoredDate(row, "RegistrationDate"));
}

QList<BindingFormPage::ExaminedGroup> VehicleInfoViewController::Groups() const {
  // One group per examination flag with its note key, mark view and governed controls; choice
  // fields are governed through their buttons, and the plate group takes both the prefix button
  // and the number box, so one flag covers the whole plate.
  return {
      {QStringLiteral("IsNoPlateTypeId"), QStringLiteral("NoPlateTypeIdNote"), VehicleTypeImage, {VehicleTypeSelectButton}, 3, 4},
      {QStringLiteral("IsPlateNumber"), QStringLiteral("PlateNumberNote"), VehicleNumberImage,
       {VehicleNumberTypeButton, VehicleNumber}, 7, 8},
      {QStringLiteral("IsVehicleUsageTypeId"), QStringLiteral("VehicleUsageTypeIdNote"), VehicleUseNatureImage,
       {VehicleUseNatureSelectButton}, 3, 4},
      {QStringLiteral("IsVehicleModel"), QStringLiteral("VehicleModelNote"), VehicleModelImage, {VehicleModel}, 1, 0},
      {QStringLiteral("IsVin"), QStringLiteral("VinNote"), VehicleIdentificationNumberImage, {VehicleIdentificationNumber}, 1, 0},
      {QStringLiteral("IsEngineId"), QStringLiteral("EngineIdNote"), VehicleEngineNumberImage, {VehicleEngineNumber}, 1, 0},
      {QStringLiteral("IsRegoDate"), QStringLiteral("RegoDateNote"), VehicleRegistrationDateImage, {VehicleRegistrationDate}, 1, 0},
  };
}

void VehicleInfoViewController::ShowVehicleExamineData() { ShowExamination(VehicleInfoDictionary, Groups()); }

void VehicleInfoViewController::DidEndEditing(platform::TextField* field) {
  // Only the typed part of the plate is upper-cased; the prefix comes from a list.
  if (field == VehicleNumber) VehicleNumber->SetText(VehicleNumber->Text().toUpper());
}

void VehicleInfoViewController::SetSelectTypesTableView(platform::TextField* field, const QStringList& data) {
  // Ending editing also runs DidEndEditing, so a half-typed plate number is upper-cased before the
  // list opens.
  platform::EndEditing(MainView);
  // Over the field's lower edge by 2 points; the prefix list 7 points wider to the left, the
  // others 14.
  const int widen = field == VehicleNumberType ? 7 : 14;
  const QRect frame = field->geometry();
  // Worked for the plate type box of a new entry (x 110, y 16, 190 by 32): the list starts at x
  // 96, y 46 and is 204 wide; its height stays what the list already has.
  ShowList(data, QRect(frame.x() - widen, frame.y() + frame.height() - 2, frame.width() + widen,
                       FSelectPlateTypesTableView->height()));
}

void VehicleInfoViewController::SelectVehicleTypeButton() {
  // One list serves all three pickers, so its VehicleSelectType must be set before it is shown;
  // the choice callback reads it to pick the field to fill.
  FSelectPlateTypesTableView->VehicleSelectType = kPlateType;
  SetSelectTypesTableView(VehicleType, VehicleTypeArray);
}

void VehicleInfoViewController::SelectVehicleNumberTypeButton() {
  FSelectPlateTypesTableView->VehicleSelectType = kPrefix;
  SetSelectTypesTableView(VehicleNumberType, VehiclePlateNumberTypeArray);
}

void VehicleInfoViewController::SelectVehicleUseTypeButton() {
  FSelectPlateTypesTableView->VehicleSelectType = kUse;
  SetSelectTypesTableView(VehicleUseNature, VehicleUseArray);
}

void VehicleInfoViewController::VehicleSelectPullDownTableView(::VehicleSelectPullDownTableView* list, int index) {
  const QStringList& rows = list->DataSoure();
  // An index outside the list changes nothing, yet the list still fades. Row 0 becomes code 1,
  // matching the model's 1-based codes; the prefix keeps only its text.
  if (index >= 0 && index < rows.size()) {
    switch (list->VehicleSelectType) {
      case kPlateType:
        VehicleType->SetText(rows.at(index));
        VehicleTypeID = index + 1;
        break;
      case kUse:
        VehicleUseNature->SetText(rows.at(index));
        VehicleUseID = index + 1;
        break;
      case kPrefix:
        VehicleNumberType->SetText(rows.at(index));
        break;
      default:
        break;
    }
  }
  FadeOutList();
}

// Rebuilt from the current texts on each call and kept in order, so the first failing entry
// decides message and field. The plate is validated as prefix plus number against the chosen plate
// type text.
QList<BindingFormPage::Check> VehicleInfoViewController::Checks() {
  const QString plate = VehicleNumberType->Text() + VehicleNumber->Text();
  const QString model = VehicleModel->Text();
  const QString vin = VehicleIdentificationNumber->Text();
  const QString engine = VehicleEngineNumber->Text();
  const QString date = VehicleRegistrationDate->Text();
  // Identification code and engine number must be exactly six letters or digits; too short and too
  // long fail with separate messages before the character test.
  QList<Check> checks = {
      {!PublicFunction::validateCarNo(plate, VehicleType->Text()), VehicleNumber, QStringLiteral("请输入正确的号牌号码")},
      {model.isEmpty(), VehicleModel, QStringLiteral("请输入品牌型号！")},
      {model.size() > 50, VehicleModel, QStringLiteral("品牌型号不能大于50位！")},
      {vin.size() < 6, VehicleIdentificationNumber, QStringLiteral("请输入车辆识别代号后6位！")},
      {vin.size() > 6, VehicleIdentificationNumber, QStringLiteral("车辆识别代号不能大于6位！")},
      {!PublicFunction::ValidateOnlyNumbersAndLetters(vin), VehicleIdentificationNumber,
       QString::fromUtf16(kind_.vinCharactersMessage)},
      {engine.size() < 6, VehicleEngineNumber, QString::fromUtf16(kind_.engineShortMessage)},
      {engine.size() > 6, VehicleEngineNumber, QString::fromUtf16(kind_.engineLongMessage)},
      {!PublicFunction::ValidateOnlyNumbersAndLetters(engine), VehicleEngineNumber, QStringLiteral("发动机号只能包含字母和数字！")},
      {date.isEmpty(), kind_.missingDateFocus ? VehicleRegistrationDate : nullptr, QStringLiteral("请输入注册日期！")},
  };
  if (!kind_.correction) {
    // A new entry always ends with the future-date test; the correction runs it only under the
    // IsRegoDate flag below.
    checks.append({!BeforeNow(date), nullptr, QStringLiteral("注册日期不能大于今天日期！")});
    return checks;
  }
  // Each rejected field must differ from what the office saw, and turns accepted once it does.
  const QVariantMap& row = VehicleInfoExamineDictionary;
  const QVariantMap& result = VehicleInfoDictionary;
  // Builds a deferred call that sets the given mark view through WebImageLoader; it is not run
  // here but carried inside a Check.
  auto mark = [](platform::ImageView* view, int type) { return [view, type] { WebImageLoader::InitImageRightOrError(view, type); }; };
  struct Rejectable {
    const char* flag;
    Check check;
  };
  // Each check fails while the value still equals what the office saw: type and use by shown text
  // against the stored code's entry, the plate as prefix plus number. IsRegoDate appears twice, so
  // a rejected date must change and not lie in the future, while an accepted date skips the
  // future-date test.
  const Rejectable rejectable[] = {
      {"IsNoPlateTypeId",
       {VehicleType->Text() == EntryAt(VehicleTypeArray, platform::IntValue(row.value(QStringLiteral("VehicleType")))), VehicleType,
        QStringLiteral("请正确选择车辆型号！"), mark(VehicleTypeImage, 1)}},
      {"IsPlateNumber",
       {plate == Stored(row, "LicenseNumber"), VehicleNumber, QStringLiteral("请正确输入车牌号码！"), mark(VehicleNumberImage, 7)}},
      {"IsVehicleUsageTypeId",
       {VehicleUseNature->Text() == EntryAt(VehicleUseArray, platform::IntValue(row.value(QStringLiteral("UseNature")))),
        VehicleUseNature, QStringLiteral("请正确选择车辆使用性质！"), mark(VehicleUseNatureImage, 1)}},
      {"IsVehicleModel", {model == Stored(row, "BrandModel"), VehicleModel, QStringLiteral("请正确输入车辆型号！"), mark(VehicleModelImage, 1)}},
      {"IsVin",
       {vin == Stored(row, "VehicleCode"), VehicleIdentificationNumber, QStringLiteral("请正确输入车辆识别号码！"),
        mark(VehicleIdentificationNumberImage, 1)}},
      {"IsEngineId",
       {engine == Stored(row, "EngineId"), VehicleEngineNumber, QStringLiteral("请正确输入车辆发动机号码！"), mark(VehicleEngineNumberImage, 1)}},
      {"IsRegoDate", {date == StoredDate(row, "RegistrationDate"), VehicleRegistrationDate, QStringLiteral("请正确输入车辆注册时间！")}},
      {"IsRegoDate", {!BeforeNow(date), nullptr, QStringLiteral("注册日期不能大于今天日期！"), mark(VehicleRegistrationDateImage, 1)}},
  };
  for (const Rejectable& entry : rejectable) {
    // Only flags the examination did not accept add their checks, after the common ones.
    if (!Accepted(result, QString::fromLatin1(entry.flag))) checks.append(entry.check);
  }
  return checks;
}

QString VehicleInfoViewController::FirstFailure(platform::TextField** field) { return BindingFormPage::FirstFailure(Checks(), field); }

void VehicleInfoViewController::NextButton() {
  // Ending editing first upper-cases the plate before it is checked and stored.
  platform::EndEditing(MainView);
  if (!RunChecks(Checks())) return;
  // Type and use are stored as the codes kept by the pickers or the stored row, not as the shown
  // texts; the plate is stored joined.
  auto model = VehicleInfoDataModel::ShareVehicleInfoDataModel();
  model->Type = VehicleTypeID;
  model->Number = VehicleNumberType->Text() + VehicleNumber->Text();
  model->UseNature = VehicleUseID;
  model->CarModel = VehicleModel->Text();
  model->IdentificationNumber = VehicleIdentificationNumber->Text();
  model->EngineNumber = VehicleEngineNumber->Text();
  model->RegistrationDate = VehicleRegistrationDate->Text();
  // The correction stops here; ReportToWizard does nothing unless a subclass overrides it.
  if (kind_.correction) return ReportToWizard();
  auto main = AppDelegate::SharedMainViewController();
  if (auto next = ScreenDirectory::Shared().Make(QStringLiteral("VehiclePhotoViewController")); next && main)
    main->PushViewController(next);
}

void VehicleInfoViewController::SubmitData() {
  // This page is the delegate, so the answer returns to UpdataVehicleBindDataFinish or
  // UpdataVehicleBindDataError below.
  VehicleDataProcessingObject::GetVehicleDataProcessingObject()->UpdataVehicleBindData(
      std::dynamic_pointer_cast<UpdataVehicleBindDataDelegate>(shared_from_this()));
}

void VehicleInfoViewController::UpdataVehicleBindDataFinish(const QVariantMap& reply) {
  // A refused answer leaves the model and processing object in place; only an accepted one
  // releases them, then the wizard.
  if (!SubmissionAnswer::Accepted(reply, 0)) return;
  VehicleInfoDataModel::DeallocVehicleInfoDataModel();
  VehicleDataProcessingObject::VehicleDataProcessingObjectdealloc();
  ReleaseWizard();
}

void VehicleInfoViewController::UpdataVehicleBindDataError(const platform::Error&) { SubmissionAnswer::Failed(); }
