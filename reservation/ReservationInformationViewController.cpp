/*
 * Collects the applicant and, depending on the service, the vehicle plate before the station
 * choice. Rule looks up a row in a fixed table by category and service; it decides which plate
 * rows are shown and which of them are checked by FirstFault and sent by ApplicantDictionary. The
 * user's stored details fill the fields. One drop-down list, told apart by FType, serves both the
 * plate type and the plate prefix, while a highlight frame and tip colours follow the field being
 * edited. DetermineButtonDown opens the station chooser with the applicant map once every check
 * passes.
 */
#include "reservation/ReservationInformationViewController.h"

#include "reservation/ReservationPageSize.h"
#include "reservation/ReservationReply.h"
#include "reservation/SelectServiceStationViewController.h"
#include "account/login/UserInformationObject.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"
#include "shell/ResourceList.h"

namespace {

constexpr int kDefaultPlateType = 2;  // "小型汽车", the second of "PlateTypes"
constexpr int kRowHeight = 36;
constexpr int kFieldX = 100;
constexpr int kPrefixWidth = 60;
// Editing the plate number lifts the page 120 px so the keyboard does not cover the number row.
constexpr int kPlateNumberLift = -120;

// Tip colour at rest; InUse marks the tip of the field being edited and the highlight frame's
// border.
QColor Rest() { return PublicFunction::GetColorWithString(QStringLiteral("#666666")); }
QColor InUse() { return PublicFunction::GetColorWithString(QStringLiteral("#FF6633")); }

// Category and service lists of a rule row; empty matches every id.
struct RuleRow {
  QStringList categories;
  QStringList services;
  ReservationInformationViewController::FormRule rule;
};

// The first matching row wins, so the order matters. Category "1" hides everything, pairs with a
// service come before rows keyed by service alone, and the last row catches every other pair.
// Example: category "5" with service "22" takes row 2 (type shown with its list, no number, type
// checked and sent); category "3" with service "24" takes row 5 (type shown without a list, only
// sent).
const QList<RuleRow>& RuleTable() {
  using Rule = ReservationInformationViewController::FormRule;
  //                           type   choice number chkType chkNum sendType sendNum
  static const QList<RuleRow> table = {
      {{"1"}, {}, Rule{false, false, false, false, false, false, false}},
      {{"2", "5"}, {"22"}, Rule{true, true, false, true, false, true, false}},
      {{"2", "5"}, {"24"}, Rule{true, false, false, true, false, true, false}},
      {{}, {"22"}, Rule{true, true, false, false, false, true, false}},
      {{}, {"24"}, Rule{true, false, false, false, false, true, false}},
      {{"2", "5"}, {}, Rule{true, true, true, true, true, true, true}},
      {{}, {}, Rule{true, true, true, false, false, false, false}},
  };
  return table;
}

platform::Label* TipLabel(int y, const QString& text, QWidget* parent) {
  auto* label = new platform::Label(QRect(15, y, 80, kRowHeight), parent);
  label->SetFont(platform::SystemFont(15));
  label->SetText(text);
  return label;
}

platform::View* FieldBack(const QRect& frame, QWidget* parent) {
  auto* back = new platform::View(frame, parent);
  platform::SetBackgroundColor(back, Qt::white);
  platform::SetBorder(back, 1, PublicFunction::GetColorWithString(QStringLiteral("#d8d8d8")));
  platform::SetCornerRadius(back, 3);
  return back;
}

platform::TextField* Field(const QRect& frame, QWidget* parent) {
  auto* field = new platform::TextField(frame.adjusted(6, 0, -6, 0), parent);
  field->SetFont(platform::SystemFont(15));
  return field;
}

}  // namespace

ReservationInformationViewController::FormRule ReservationInformationViewController::Rule(const QString& category,
                                                                                          const QString& service) {
  for (const RuleRow& row : RuleTable()) {
    if ((row.categories.isEmpty() || row.categories.contains(category)) && (row.services.isEmpty() || row.services.contains(service)))
      return row.rule;
  }
  // The last table row matches every pair, so this default is never reached with the table as it
  // stands.
  return {};
}

ReservationInformationViewController::ReservationInformationViewController(const QString& nibName)
    : platform::ViewController(nibName) {}

void ReservationInformationViewController::SetBusinessID(const QString& category, const QString& service) {
  FMajorTypesBusinessString = category;
  FBusinessIDString = service;
}

void ReservationInformationViewController::LoadView() {
  const QSize size = ReservationPageSize();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, PublicFunction::GetColorWithString(QStringLiteral("#f2f2f2")));
  // For a 320-wide page the fields are 205 wide.
  const int fieldWidth = size.width() - kFieldX - 15;

  // The highlight frame: PlaceHighlight replaces this 10×10 placeholder geometry with the edited
  // row's.
  FSelectImageView = new platform::View(QRect(0, 0, 10, 10), root);
  platform::SetBackgroundColor(FSelectImageView, PublicFunction::GetColorWithString(QStringLiteral("#fff3ec")));
  platform::SetBorder(FSelectImageView, 1, InUse());
  platform::SetCornerRadius(FSelectImageView, 3);

  int y = 20;
  // Each row puts the tip, a white back and the field on one rect and moves y on by 48, giving 20,
  // 68 and 116; the plate type then sits at 164 and the number row at 212.
  auto row = [&](QPointer<platform::Label>& tip, QPointer<platform::TextField>& field, const QString& text) {
    tip = TipLabel(y, text, root);
    FieldBack(QRect(kFieldX, y, fieldWidth, kRowHeight), root);
    field = Field(QRect(kFieldX, y, fieldWidth, kRowHeight), root);
    y += kRowHeight + 12;
  };
  row(FNameTipLabel, FNameTextField, QStringLiteral("姓    名"));
  row(FIDTipLabel, FIDTextField, QStringLiteral("身份证号"));
  row(FPhoneTipLabel, FPhoneTextField, QStringLiteral("手机号码"));

  FPlateTypesTipLabel = TipLabel(y, QStringLiteral("号牌种类"), root);
  FPlateTypesBackView = FieldBack(QRect(kFieldX, y, fieldWidth, kRowHeight), root);
  FPlateTypesField = Field(QRect(kFieldX, y, fieldWidth, kRowHeight), root);
  // Chosen from its list (or fixed, where the form has no list button for it).
  FPlateTypesField->SetChosen(true);
  // The button covers the whole plate type field and draws its arrow 10 px in from the right.
  FSelectItemButton = new platform::Button(QRect(kFieldX, y, fieldWidth, kRowHeight), root);
  FSelectItemButton->SetImage(platform::Image::Named(QStringLiteral("业务办理-下拉箭头@2x.png")));
  FSelectItemButton->SetContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
  FSelectItemButton->setContentsMargins(0, 0, 10, 0);
  FSelectItemButton->AddAction([this] { SelectItemButtonDown(); });
  y += kRowHeight + 12;

  // The prefix is 60 wide with an 18-wide strip at its right end; the number field starts at 100 +
  // 60 + 6 = 166 and is 205 - 66 = 139 wide.
  FPlateNumTypesBackView = FieldBack(QRect(kFieldX, y, kPrefixWidth, kRowHeight), root);
  FPlateNumTypesButtonBackView = new platform::View(QRect(kFieldX + kPrefixWidth - 18, y, 18, kRowHeight), root);
  FPlateNumTypeTextField = Field(QRect(kFieldX, y, kPrefixWidth, kRowHeight), root);
  FPlateNumTypeTextField->SetChosen(true);
  FPlateNumTypeTextField->SetText(FPlateNumTypeArray.value(0));
  FSelectPlateNumButton = new platform::Button(QRect(kFieldX, y, kPrefixWidth, kRowHeight), root);
  FSelectPlateNumButton->SetImage(platform::Image::Named(QStringLiteral("业务办理-下拉箭头@2x.png")));
  FSelectPlateNumButton->SetContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
  FSelectPlateNumButton->setContentsMargins(0, 0, 4, 0);
  FSelectPlateNumButton->AddAction([this] { SelectPlateNumTypeButtonDown(); });
  const int numberX = kFieldX + kPrefixWidth + 6;
  FPlateNumTextFieldBackView = FieldBack(QRect(numberX, y, fieldWidth - kPrefixWidth - 6, kRowHeight), root);
  FPlateNumTextField = Field(QRect(numberX, y, fieldWidth - kPrefixWidth - 6, kRowHeight), root);
  FPlateNumTextField->SetPlaceholder(QStringLiteral("如A12345"));
  y += kRowHeight + 30;

  auto* confirm = new platform::Button(QRect(20, y, size.width() - 40, 42), root);
  platform::SetBackgroundColor(confirm, PublicFunction::GetColorWithString(QStringLiteral("#fe5000")));
  platform::SetCornerRadius(confirm, 4);
  confirm->SetTitle(QStringLiteral("下一步"));
  confirm->SetTitleColor(Qt::white);
  confirm->SetTitleFont(platform::SystemFont(18));
  confirm->AddAction([this] { DetermineButtonDown(); });
  SetView(root);
}

void ReservationInformationViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("预约信息填写"));
  FSelectImageView->hide();
  for (platform::TextField* field : {FNameTextField.data(), FIDTextField.data(), FPhoneTextField.data(), FPlateTypesField.data(),
                                     FPlateNumTextField.data()})
    field->SetDelegate(this);
  // All tips start at the rest colour.
  ColourTips(nullptr, false);

  auto app = AppDelegate::Shared();
  if (app && app->FUserInformationObject) {
    const UserInformationObject& user = *app->FUserInformationObject;
    FNameTextField->SetText(user.UserName.value_or(QString()));
    FIDTextField->SetText(user.CredentialsNumber.value_or(QString()));
    const QString phone = user.PhoneNumber.value_or(QString());
    // A phone number shorter than 2 characters is replaced by the account number.
    FPhoneTextField->SetText(phone.size() >= 2 ? phone : user.AccountNumber.value_or(QString()));
  }
  // The plate type field has no toolbar because its value comes from the list.
  for (platform::TextField* field : {FNameTextField.data(), FIDTextField.data(), FPhoneTextField.data(), FPlateNumTextField.data()}) {
    auto* toolbar = new platform::Toolbar(QRect(0, 0, 320, 44));
    toolbar->AddFlexibleSpace();
    toolbar->AddButton(QStringLiteral("隐藏键盘"), [this] { TapGestureRecognizerDown(); });
    field->SetInputAccessoryView(toolbar);
  }
  // Plate type id 2 is sent unless a list choice changes it.
  FNoPlateTypeIdInteger = kDefaultPlateType;

  const FormRule rule = Rule(FMajorTypesBusinessString, FBusinessIDString);
  for (QWidget* view : {static_cast<QWidget*>(FPlateTypesField), static_cast<QWidget*>(FPlateTypesBackView),
                        static_cast<QWidget*>(FPlateTypesTipLabel)})
    view->setVisible(rule.plateType);
  FSelectItemButton->setVisible(rule.plateTypeChoice);
  for (QWidget* view : {static_cast<QWidget*>(FPlateNumTextField), static_cast<QWidget*>(FPlateNumTypeTextField),
                        static_cast<QWidget*>(FSelectPlateNumButton), static_cast<QWidget*>(FPlateNumTypesBackView),
                        static_cast<QWidget*>(FPlateNumTypesButtonBackView), static_cast<QWidget*>(FPlateNumTextFieldBackView)})
    view->setVisible(rule.plateNumber);
  // The lists and the drop-down exist only when the plate type is shown; every rule row that shows
  // the number shows the type too. Otherwise FSelectPlateTypesTableView stays null and both list
  // buttons return early.
  if (rule.plateType) {
    FItemsArray = ResourceList::Texts(QStringLiteral("PlateTypes"));
    FPlateNumTypeArray = ResourceList::Texts(QStringLiteral("LicenseReferred"));
    // Falls back to the literal text when the list has fewer than 2 entries.
    FPlateTypesField->SetText(FItemsArray.value(kDefaultPlateType - 1, QStringLiteral("小型汽车")));
    FPlateNumTypeTextField->SetText(FPlateNumTypeArray.value(0));
    // The list is a child of the whole page, 150 high; SetSelectTypesTableView places it under the
    // field each time it is shown.
    FSelectPlateTypesTableView = new SelectPlateTypesTableView(View());
    FSelectPlateTypesTableView->resize(FSelectPlateTypesTableView->width(), 150);
    FSelectPlateTypesTableView->setDelegate(this);
    FSelectPlateTypesTableView->hide();
  }
  auto* tap = new platform::TapGestureRecognizer(View(), [this](platform::GestureRecognizer*) { TapGestureRecognizerDown(); });
  tap->SetDelegate(this);
}

void ReservationInformationViewController::ColourTips(platform::Label* active, bool prefixActive) {
  for (platform::Label* tip : {FNameTipLabel.data(), FIDTipLabel.data(), FPhoneTipLabel.data(), FPlateTypesTipLabel.data()})
    tip->SetTextColor(tip == active ? InUse() : Rest());
  // The prefix has no tip label, so its own text takes the in-use colour instead.
  FPlateNumTypeTextField->SetTextColor(prefixActive ? InUse() : Rest());
}

void ReservationInformationViewController::PlaceHighlight(platform::TextField* field) {
  // The field's frame as its background has it (the field sits inside with a margin).
  const QRect frame = field->geometry().adjusted(-6, 0, 6, 0);
  // The frame reaches 55 px further left to take in the tip label: a field back at x 100 gives a
  // frame from x 45 to the back's right edge; lower keeps it behind the row.
  FSelectImageView->setGeometry(frame.x() - 55, frame.y(), frame.width() + 55, frame.height());
  FSelectImageView->lower();
  FSelectImageView->show();
}

void ReservationInformationViewController::MoveView(int y) {
  QWidget* view = View();
  // Its foot stays where it was: raised, the page still covers the screen beneath.
  const int foot = view->y() + view->height();
  // Example: y -120 puts the page's top at -120 and makes it 120 taller; MoveView(0) restores it.
  platform::Animation::Animate(0.1, [view, y, foot] { view->setGeometry(view->x(), y, view->width(), foot - y); });
}

void ReservationInformationViewController::DidBeginEditing(platform::TextField* field) {
  // Name, ID and phone are highlighted and close the list. The plate type field only colours its
  // tip. The plate number is highlighted and raises the page with no tip coloured.
  if (field == FNameTextField || field == FIDTextField || field == FPhoneTextField) {
    PlaceHighlight(field);
    if (FSelectPlateTypesTableView) FSelectPlateTypesTableView->hide();
    ColourTips(field == FNameTextField ? FNameTipLabel.data() : field == FIDTextField ? FIDTipLabel.data() : FPhoneTipLabel.data(), false);
  } else if (field == FPlateTypesField) {
    ColourTips(FPlateTypesTipLabel, false);
  } else if (field == FPlateNumTextField) {
    PlaceHighlight(field);
    MoveView(kPlateNumberLift);
    if (FSelectPlateTypesTableView) FSelectPlateTypesTableView->hide();
    ColourTips(nullptr, false);
  }
}

void ReservationInformationViewController::DidEndEditing(platform::TextField* field) {
  // The frame follows the typing: a field that takes over places it anew.
  FSelectImageView->hide();
  if (field == FPlateNumTextField) {
    MoveView(0);
    // Plate numbers are kept in upper case, so "a12345" becomes "A12345".
    field->SetText(field->Text().toUpper());
  }
  ColourTips(nullptr, false);
}

void ReservationInformationViewController::SelectItemButtonDown() {
  // Editing ends first, so the keyboard is gone and the field's end handler has run before the
  // list opens.
  platform::EndEditing(View());
  FSelectImageView->hide();
  ColourTips(FPlateTypesTipLabel, false);
  if (!FSelectPlateTypesTableView) return;
  // FType 1 tells SelectTypeTableView that a choice sets the plate type.
  FSelectPlateTypesTableView->setFType(1);
  SetSelectTypesTableView(FPlateTypesField, FItemsArray);
}

void ReservationInformationViewController::SelectPlateNumTypeButtonDown() {
  platform::EndEditing(View());
  FSelectImageView->hide();
  ColourTips(nullptr, true);
  if (!FSelectPlateTypesTableView) return;
  // FType 2 marks a prefix choice.
  FSelectPlateTypesTableView->setFType(2);
  SetSelectTypesTableView(FPlateNumTypeTextField, FPlateNumTypeArray);
}

void ReservationInformationViewController::SetSelectTypesTableView(platform::TextField* field, const QStringList& texts) {
  SelectPlateTypesTableView* list = FSelectPlateTypesTableView;
  list->show();
  list->raise();
  list->InitWithData(texts);
  const QRect frame = field->geometry().adjusted(-6, 0, 6, 0);
  if (field == FPlateNumTypeTextField) {
    // The prefix list keeps the prefix back's width and is 100 high; the plate type list extends
    // 75 px to the left and keeps its 150 height, both just below the field's back.
    list->setGeometry(frame.x(), frame.bottom() + 1, frame.width(), 100);
  } else {
    list->setGeometry(frame.x() - 75, frame.bottom() + 1, frame.width() + 75, list->height());
  }
}

void ReservationInformationViewController::TapGestureRecognizerDown() {
  platform::EndEditing(View());
  if (FSelectPlateTypesTableView) FSelectPlateTypesTableView->hide();
}

bool ReservationInformationViewController::ShouldReceiveTouch(platform::GestureRecognizer*, const platform::Touch& touch) {
  QWidget* list = FSelectPlateTypesTableView;
  QWidget* view = touch.view.data();
  // Taps inside the open list go to the list; any other control handles its own tap.
  if (list && list->isVisible() && view && (view == list || list->isAncestorOf(view))) return false;
  // Fields and buttons take their own taps.
  return !platform::IsInControl(view);
}

void ReservationInformationViewController::SelectTypeTableView(SelectPlateTypesTableView* list, int index) {
  // The list is open when a choice arrives, so this closes it, and the last line then hides the
  // highlight too.
  list->setVisible(!list->isVisible());
  if (list->FType() == 1) {
    // Plate type ids are one-based list positions: index 0 gives id 1, and the default id 2 is the
    // second entry.
    FNoPlateTypeIdInteger = index + 1;
    FPlateTypesField->SetText(FItemsArray.value(index));
  } else if (list->FType() == 2) {
    FPlateNumTypeTextField->SetText(FPlateNumTypeArray.value(index));
  }
  FSelectImageView->setVisible(list->isVisible());
}

QString ReservationInformationViewController::FirstFault() const {
  // The checks run in order and the first one that applies and fails gives the message; empty
  // means the form can be sent.
  const FormRule rule = Rule(FMajorTypesBusinessString, FBusinessIDString);
  const QString id = FIDTextField->Text();
  struct Check {
    bool applies;
    std::function<bool()> passes;
    const char* message;
  };
  const Check checks[] = {
      {true, [this] { return PublicFunction::validatename(FNameTextField->Text()); }, "请以正确格式输入姓名"},
      {true, [&id] { return PublicFunction::validateIdentityCard(id); }, "请输入正确的身份证号码"},
      {id.size() == 18, [&id] { return PublicFunction::verificationID(id); }, "请输入正确的身份证号码"},
      {true, [this] { return PublicFunction::checkTel(FPhoneTextField->Text()); }, "请输入正确的手机号码"},
      {rule.checkPlateType, [this] { return !FPlateTypesField->Text().isEmpty(); }, "请选择号牌种类"},
      {rule.checkPlateNumber,
       [this] {
         // The plate is checked as prefix plus number, against the plate type text.
         return PublicFunction::validateCarNo(FPlateNumTypeTextField->Text() + FPlateNumTextField->Text(), FPlateTypesField->Text());
       },
       "请输入正确的号牌号码"},
  };
  for (const Check& check : checks) {
    if (check.applies && !check.passes()) return QString::fromUtf8(check.message);
  }
  return QString();
}

QVariantMap ReservationInformationViewController::ApplicantDictionary() const {
  const FormRule rule = Rule(FMajorTypesBusinessString, FBusinessIDString);
  // Name, ID and phone are always sent; the plate entries follow the rule's send flags, the type
  // as its one-based id and the number as the prefix text joined to the typed number.
  QVariantMap applicant{{QStringLiteral("Name"), FNameTextField->Text()},
                        {QStringLiteral("ID"), FIDTextField->Text()},
                        {QStringLiteral("Phone"), FPhoneTextField->Text()}};
  if (rule.sendPlateType) applicant.insert(QStringLiteral("PlateTypes"), FNoPlateTypeIdInteger);
  if (rule.sendPlateNumber)
    applicant.insert(QStringLiteral("PlateNum"), FPlateNumTypeTextField->Text() + FPlateNumTextField->Text());
  return applicant;
}

void ReservationInformationViewController::DetermineButtonDown() {
  if (const QString fault = FirstFault(); !fault.isEmpty()) {
    ReservationReply::Alert(fault);
    return;
  }
  // The generic station chooser receives the ids and the applicant map here, not through the
  // shared reservation record.
  auto stations = std::make_shared<SelectServiceStationViewController>(
      AppDelegate::GetxibFileNameWithName(QStringLiteral("SelectServiceStationViewController")));
  stations->SetBusinessID(FMajorTypesBusinessString, FBusinessIDString, ApplicantDictionary());
  if (auto main = AppDelegate::SharedMainViewController()) main->PushViewController(stations);
}
