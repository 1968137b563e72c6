/*
 * Runs the applicant form of a calendar reservation. LoadView lays out fixed rows inside a
 * scrollable item view. viewDidLoad sets the defaults, writes the service ids into the shared
 * ReseEditData and asks the server for the user's booking data. GetUserBookingInfoFinish fills in
 * the fields, shows the ID and telephone numbers masked and keeps their real values in FIDString
 * and FTelString. Editing clears a masked field, and leaving it empty brings the mask back.
 * NextButtonDwon checks the entries, resolves masked values back to the stored ones, fills the
 * shared record and opens the station choice; the destructor releases that record.
 */
#include "reservation/ReseEditViewController.h"

#include "reservation/ReseEditData.h"
#include "reservation/ReservationPageSize.h"
#include "reservation/ReservationReply.h"
#include "platform/core/Values.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/PublicFunction.h"
#include "shell/ScreenDirectory.h"
#include "shell/ScreenFeedback.h"

namespace {

// Rows sit 50 apart from y 10 and are kRowHeight (40) high, so row 3 starts at y 160 and the
// telephone row 5 at y 260.
constexpr int kRowSpacing = 50;
// Captions run from x 12 with width kFieldX - 16 = 94; fields start at x 110.
constexpr int kFieldX = 110;
const QString kChosen = QStringLiteral("业务办理-单选-选中.png");
const QString kNotChosen = QStringLiteral("业务办理-单选-未选中.png");
const QString kIdentityCard = QStringLiteral("居民身份证");

// A star marks text shown by HandleStringWithString rather than typed by the user; callers then
// use the stored unmasked value instead of the text.
bool Masked(const QString& text) { return text.contains(QLatin1Char('*')); }

// Every row is 320 wide with its caption at the left; callers add the field or the answer buttons
// themselves, so the row is the field's parent (see RowOf).
platform::View* Row(int index, const QString& caption, QWidget* parent) {
  auto* row = new platform::View(QRect(0, 10 + index * kRowSpacing, 320, ReseEditViewController::kRowHeight), parent);
  auto* label = new platform::Label(QRect(12, 0, kFieldX - 16, ReseEditViewController::kRowHeight), row);
  label->SetText(caption);
  label->SetFont(platform::SystemFont(15));
  label->SetTextColor(platform::ColorWithString(QStringLiteral("#333333")));
  return row;
}

platform::TextField* Field(QWidget* row, const QString& placeholder) {
  // The field is 320 - 110 - 12 = 198 wide and 36 high, inset 2 px from the row's top.
  auto* field = new platform::TextField(QRect(kFieldX, 2, 320 - kFieldX - 12, ReseEditViewController::kRowHeight - 4), row);
  field->SetPlaceholder(placeholder);
  field->SetFont(platform::SystemFont(15));
  platform::SetBackgroundColor(field, Qt::white);
  platform::SetBorder(field, 1, platform::ColorWithString(QStringLiteral("#DCDDDD")));
  return field;
}

}  // namespace

ReseEditViewController::ReseEditViewController(const QString& nibName) : platform::ViewController(nibName) {}

// Releasing the record here means the next form starts from an empty ReseEditData instead of this
// form's entries.
ReseEditViewController::~ReseEditViewController() { ReseEditData::DeallocReseEditData(); }

void ReseEditViewController::SetBusinessID(const QString& category, const QString& service) {
  FMajorTypesBusinessString = category;
  FBusinessIDString = service;
}

QString ReseEditViewController::HandleStringWithString(const QString& text, int type) {
  if (text.size() < 10) return text;
  // Any type other than kTelephoneMask keeps 4 characters at each end.
  const int kept = type == kTelephoneMask ? 3 : 4;
  // Example: the 11-character telephone "13812345678" keeps 3 at each end and becomes
  // "138*****678"; an 18-character document keeps 4 + 4 with 10 stars between.
  return text.left(kept) + QString(text.size() - 2 * kept, QLatin1Char('*')) + text.right(kept);
}

void ReseEditViewController::LoadView() {
  const QSize size = ReservationPageSize();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, platform::ColorWithString(QStringLiteral("#f2f2f2")));
  FMainScrollView = new platform::ScrollView(QRect(QPoint(0, 0), size), root);
  // The item view is 400 high and holds every row and the button; viewDidLoad sizes the scroll
  // content from it, and SlideItemViewTo moves it.
  FItemView = new platform::View(QRect(0, 0, size.width(), 400));
  platform::AddSubview(FMainScrollView, FItemView);

  FNameTextField = Field(Row(0, QStringLiteral("姓名"), FItemView), QStringLiteral("请输入姓名"));
  platform::View* kindRow = Row(1, QStringLiteral("证件类型"), FItemView);
  // The kind field cannot be typed into; kindButton covers its whole frame, so a tap opens the
  // drop-down list instead.
  FIDTypeTextField = Field(kindRow, QString());
  FIDTypeTextField->SetEnabled(false);
  auto* arrow = new platform::ImageView(QRect(FIDTypeTextField->geometry().right() - 24, 12, 16, 12), kindRow);
  arrow->SetImage(platform::Image::Named(QStringLiteral("业务办理-下拉箭头.png")));
  arrow->SetContentMode(platform::ContentMode::ScaleAspectFit);
  auto* kindButton = new platform::Button(FIDTypeTextField->geometry(), kindRow);
  // The tag identifies the button; its action goes straight to SelectItemButtonDown.
  platform::SetTag(kindButton, kKindButtonTag);
  kindButton->AddAction([this] { SelectItemButtonDown(); });
  FIDTextField = Field(Row(2, QStringLiteral("证件号码"), FItemView), QStringLiteral("请输入证件号码"));

  // Row 3 holds the yes/no answer, which SetIDType shows only for the identity card.
  FAreaView = Row(3, QStringLiteral("是否有居住证"), FItemView);
  // Each answer has its image at x, its label 26 px to the right and a 70-wide button over both.
  const struct {
    int x;
    const char* text;
    int tag;
  } answers[] = {{kFieldX, "是", kYesButtonTag}, {kFieldX + 80, "否", kNoButtonTag}};
  for (const auto& answer : answers) {
    auto* image = new platform::ImageView(QRect(answer.x, 10, 20, 20), FAreaView);
    auto* label = new platform::Label(QRect(answer.x + 26, 0, 40, kRowHeight), FAreaView);
    label->SetText(QString::fromUtf8(answer.text));
    label->SetFont(platform::SystemFont(15));
    auto* button = new platform::Button(QRect(answer.x, 0, 70, kRowHeight), FAreaView);
    platform::SetTag(button, answer.tag);
    // The tag decides which image pointer is kept, so ApplyAnswer can swap the chosen and unchosen
    // pictures.
    if (answer.tag == kYesButtonTag) {
      FYESImageView = image;
      button->AddAction([this] { YESButtonDwon(); });
    } else {
      FNOImageView = image;
      button->AddAction([this] { NOButtonDwon(); });
    }
  }
  // The residence row is shown only while the answer is yes.
  FResiView = Row(4, QStringLiteral("居住证编号"), FItemView);
  FResiTextField = Field(FResiView, QStringLiteral("请输入居住证编号"));
  FTelView = Row(5, QStringLiteral("手机号码"), FItemView);
  FTelTextField = Field(FTelView, QStringLiteral("请输入手机号码"));
  FTelTextField->SetKeyboardType(platform::KeyboardType::NumberPad);
  // Stores the telephone row's own frame (row 5) so ApplyAnswer and SetIDType can put it back
  // after moving it up into row 4's or row 3's place.
  FTelRect = FTelView->geometry();

  // The button starts at 10 + 300 + 20 = 330 and is 42 high, so it ends at 372, inside the
  // 400-high item view.
  auto* next = new platform::Button(QRect(20, 10 + 6 * kRowSpacing + 20, size.width() - 40, 42), FItemView);
  platform::SetTag(next, kNextButtonTag);
  next->SetTitle(QStringLiteral("下一步"));
  next->SetTitleColor(Qt::white);
  next->SetTitleFont(platform::SystemFont(17));
  platform::SetBackgroundColor(next, platform::ColorWithString(QStringLiteral("#158AFF")));
  platform::SetCornerRadius(next, 4);
  next->AddAction([this] { NextButtonDwon(); });
  SetView(root);
}

void ReseEditViewController::viewDidLoad() {
  ScreenFeedback::SetTitle(QStringLiteral("申请信息"));
  // The disabled kind field is left out; each typed field gets a hide-keyboard bar and this
  // controller as its delegate, for the masking in DidBeginEditing and DidEndEditing.
  for (platform::TextField* field : {FNameTextField.data(), FIDTextField.data(), FTelTextField.data(), FResiTextField.data()}) {
    auto* bar = new platform::Toolbar(QRect(0, 0, 320, 44));
    bar->AddFlexibleSpace();
    bar->AddButton(QStringLiteral("隐藏键盘"), [this] { HiddenKeyboard(); });
    field->SetInputAccessoryView(bar);
    field->SetDelegate(this);
  }
  // Defaults: editable, answer no, identity card. Together these hide the residence row and move
  // the telephone into row 4's place until the server reply arrives.
  SetEditable(true);
  ApplyAnswer(false);
  FIDTypeTextField->SetText(kIdentityCard);
  SetIDType(kIdentityCard);
  // The telephone starts from ReservationReply::UserName; FTelString keeps the real text while the
  // field shows it masked once it is 10 or more characters long.
  FTelString = ReservationReply::UserName();
  FTelTextField->SetText(HandleStringWithString(FTelString, kTelephoneMask));

  FMainScrollView->SetContentSize(QSize(FMainScrollView->width(), FItemView->height()));
  // A tap on the blank page hides the keyboard; ShouldReceiveTouch keeps taps on controls and on
  // the list away from it.
  auto* tap = new platform::TapGestureRecognizer(FMainScrollView, [this](platform::GestureRecognizer*) { HiddenKeyboard(); });
  tap->SetDelegate(this);

  // The list is a child of the item view, so it moves with it when the page slides; it sits just
  // below the kind field, as wide as the field and 100 high.
  FSelectTypeTableView = new SelectPlateTypesTableView(FItemView);
  FSelectTypeTableView->InitWithData(FIDTypeArray);
  QWidget* kindRow = RowOf(FIDTypeTextField);
  FSelectTypeTableView->setGeometry(FIDTypeTextField->x(), kindRow->y() + FIDTypeTextField->height(), FIDTypeTextField->width(), 100);
  FSelectTypeTableView->setDelegate(this);
  FSelectTypeTableView->hide();

  // The station choice reads FBusinessIDString from this record, so the ids must be written before
  // that page is opened.
  auto record = ReseEditData::ShareReseEditData();
  record->FMajorTypesBusinessString = FMajorTypesBusinessString;
  record->FBusinessIDString = FBusinessIDString;

  ScreenFeedback::StartLoading(QStringLiteral("正在读取数据..."));
  // shared_from_this requires this controller to be owned by a shared_ptr; the reply comes back in
  // GetUserBookingInfoFinish or GetUserBookingInfoError, and each ends the loading indicator.
  GetUserBookingInfo::Send({{QStringLiteral("UserName"), ReservationReply::UserName()},
                            {QStringLiteral("MachineId"), ReservationReply::MachineId()},
                            {QStringLiteral("ServiceId"), FBusinessIDString}},
                           std::static_pointer_cast<ReseEditViewController>(shared_from_this()));
}

bool ReseEditViewController::PrefillCarried(const QString& key) const {
  // A key whose value is present but blank still counts as carried.
  return FShowItemData.contains(key) && !platform::IsNull(FShowItemData.value(key));
}

void ReseEditViewController::GetUserBookingInfoFinish(const QVariantMap& reply) {
  ScreenFeedback::EndLoading();
  // HaveData is stored even when the reply fails; NextButtonDwon later relies on it to decide
  // whether a masked number stands for a stored one.
  FHaveDataInteger = platform::IntValue(reply.value(QStringLiteral("HaveData")));
  // The form stays at its defaults when the reply failed or carried no data. A null FItemView
  // means the view is already gone.
  if (!ScreenFeedback::Succeeded(reply) || FHaveDataInteger <= 0 || !FItemView) return;
  FShowItemData = reply.value(QStringLiteral("Data")).toMap();
  const auto text = [this](const char* key) { return platform::TextOf(FShowItemData.value(QLatin1String(key))); };
  if (PrefillCarried(QStringLiteral("CustomerName"))) FNameTextField->SetText(text("CustomerName"));
  const int papers = platform::IntValue(FShowItemData.value(QStringLiteral("PapersTypeId")));
  // A PapersTypeId of 2 picks FIDTypeArray[2] and 7 picks FIDTypeArray[1]; any other value,
  // including an absent one, falls back to the identity card.
  FIDTypeTextField->SetText(papers == 2 ? FIDTypeArray[2] : papers == 7 ? FIDTypeArray[1] : FIDTypeArray[0]);
  if (PrefillCarried(QStringLiteral("ResidenceNumber"))) FResiTextField->SetText(text("ResidenceNumber"));
  if (PrefillCarried(QStringLiteral("NationalId"))) {
    FIDString = text("NationalId");
    FIDTextField->SetText(HandleStringWithString(FIDString, kDocumentMask));
  }
  if (PrefillCarried(QStringLiteral("TelNo"))) {
    FTelString = text("TelNo");
    FTelTextField->SetText(HandleStringWithString(FTelString, kTelephoneMask));
  }
  // The answer is applied before SetIDType, so for the identity card the telephone row follows the
  // answer, and for the other kinds SetIDType then hides both rows.
  ApplyAnswer(platform::BoolValue(FShowItemData.value(QStringLiteral("IdPlaces"))));
  SetIDType(FIDTypeTextField->Text());
  // SetEditable runs last because ApplyAnswer enables the residence field unconditionally; when
  // NotCanUpdate reads true, this call locks the filled fields again.
  SetEditable(!platform::BoolValue(reply.value(QStringLiteral("NotCanUpdate"))));
}

void ReseEditViewController::GetUserBookingInfoError(const platform::Error&) { ScreenFeedback::EndLoading(); }

// A locked answer fixes the filled fields only: one it left empty (a residence permit number the
// office does not hold yet) stays open, or the form could never be sent.
void ReseEditViewController::SetEditable(bool editable) {
  // While this flag is false, SelectItemButtonDown also refuses to open the kind list.
  FIsEditDateBool = editable;
  for (platform::TextField* field : {FNameTextField.data(), FIDTextField.data(), FResiTextField.data(), FTelTextField.data()})
    field->SetEnabled(editable || field->Text().isEmpty());
}

// Yes puts the telephone row back at FTelRect. No hides the residence row and moves the telephone
// row into its place (row 4, y 210), so no gap is left.
void ReseEditViewController::ApplyAnswer(bool yes) {
  FIsIdPlacesBool = yes;
  FResiTextField->SetEnabled(yes);
  FYESImageView->SetImage(platform::Image::Named(yes ? kChosen : kNotChosen));
  FNOImageView->SetImage(platform::Image::Named(yes ? kNotChosen : kChosen));
  FResiView->setVisible(yes);
  FTelView->setGeometry(yes ? FTelRect : FResiView->geometry());
}

void ReseEditViewController::YESButtonDwon() { ApplyAnswer(true); }

void ReseEditViewController::NOButtonDwon() { ApplyAnswer(false); }

// For the identity card this repeats ApplyAnswer's layout. For the other kinds rows 3 and 4 are
// hidden and the telephone row takes row 3's place at y 160.
void ReseEditViewController::SetIDType(const QString& kind) {
  if (kind == kIdentityCard) {
    FAreaView->show();
    FResiView->setVisible(FIsIdPlacesBool);
    FTelView->setGeometry(FIsIdPlacesBool ? FTelRect : FResiView->geometry());
  } else {
    FAreaView->hide();
    FResiView->hide();
    FTelView->setGeometry(FAreaView->geometry());
  }
}

void ReseEditViewController::SelectItemButtonDown() {
  if (!FIsEditDateBool) return;
  // Each tap toggles the list; raise keeps it above the rows drawn after it.
  FSelectTypeTableView->setVisible(FSelectTypeTableView->isHidden());
  FSelectTypeTableView->raise();
}

void ReseEditViewController::SelectTypeTableView(SelectPlateTypesTableView* list, int index) {
  list->hide();
  // An index outside FIDTypeArray yields empty text, which SetIDType treats as not an identity
  // card.
  FIDTypeTextField->SetText(FIDTypeArray.value(index));
  SetIDType(FIDTypeTextField->Text());
}

QWidget* ReseEditViewController::RowOf(platform::TextField* field) const { return field->parentWidget(); }

void ReseEditViewController::SlideItemViewTo(int y) {
  if (!FItemView) return;
  const QSize screen = View()->size();
  // Moves the item view's top to y over 0.3 s and gives it the screen's size.
  platform::Animation::Animate(0.3, [this, y, screen] { FItemView->setGeometry(0, y, screen.width(), screen.height()); });
}

void ReseEditViewController::DidBeginEditing(platform::TextField* field) {
  // A masked number is cleared so the user types the whole value; the stored one stays in
  // FIDString or FTelString.
  if ((field == FIDTextField || field == FTelTextField) && Masked(field->Text())) field->SetText(QString());
  // Brings the edited row to y 10 on screen: for the telephone row at 260 the item view moves to
  // -250.
  SlideItemViewTo(10 - RowOf(field)->y());
}

void ReseEditViewController::DidEndEditing(platform::TextField* field) {
  // Typed text is kept. An empty field whose value came from the server gets its mask back, so
  // NextButtonDwon falls back to the stored value.
  if (!field->Text().isEmpty()) return;
  if (field == FIDTextField && PrefillCarried(QStringLiteral("NationalId"))) {
    field->SetText(HandleStringWithString(FIDString, kDocumentMask));
  } else if (field == FTelTextField && PrefillCarried(QStringLiteral("TelNo"))) {
    field->SetText(HandleStringWithString(FTelString, kTelephoneMask));
  }
}

bool ReseEditViewController::ShouldReceiveTouch(platform::GestureRecognizer*, const platform::Touch& touch) {
  // The drop-down, the fields and the buttons handle their own taps: a field begins editing on
  // the press, and this tap would end it again on the release.
  QWidget* hit = touch.view;
  // A touch with no view still hides the keyboard.
  if (!hit) return true;
  if (FSelectTypeTableView && FSelectTypeTableView->isVisible() && platform::IsDescendant(hit, FSelectTypeTableView)) return false;
  return !platform::IsInControl(hit, FMainScrollView);
}

void ReseEditViewController::HiddenKeyboard() {
  // Ends any editing, slides the page back and closes the kind list.
  platform::EndEditing(View());
  SlideItemViewTo(0);
  if (FSelectTypeTableView) FSelectTypeTableView->hide();
}

void ReseEditViewController::NextButtonDwon() {
  const QString name = FNameTextField->Text();
  const QString kind = FIDTypeTextField->Text();
  const QString number = FIDTextField->Text();
  const QString telephone = FTelTextField->Text();
  QString refusal;
  // The checks run in order and only the first failure is shown.
  if (!PublicFunction::validatename(name)) {
    refusal = QStringLiteral("请以正确格式输入姓名");
  } else if (kind == kIdentityCard && !Masked(number) &&
             (!PublicFunction::validateIdentityCard(number) || (number.size() == 18 && !PublicFunction::verificationID(number)))) {
    refusal = QStringLiteral("请输入正确的身份证号码");
  } else if (kind != kIdentityCard && !Masked(number) && number.isEmpty()) {
    refusal = QStringLiteral("请输入军官证或者护照编号");
  } else if (FIsIdPlacesBool && FResiTextField->Text().isEmpty()) {
    refusal = QStringLiteral("请输入居住证编号");
  } else if (!Masked(telephone) && !PublicFunction::checkTel(telephone)) {
    refusal = QStringLiteral("请输入正确的手机号码");
  }
  if (!refusal.isEmpty()) {
    ScreenFeedback::Alert(refusal);
    return;
  }
  HiddenKeyboard();
  auto record = ReseEditData::ShareReseEditData();
  record->FNameString = name;
  record->FIDTypeString = kind;
  // A masked ID means the stored FIDString only when the server sent data; a masked telephone
  // always means FTelString.
  record->FIDString = FHaveDataInteger > 0 && Masked(number) ? FIDString : number;
  record->FTelString = Masked(telephone) ? FTelString : telephone;
  record->FIsIdPlacesBool = FIsIdPlacesBool;
  record->FResiIDString = FResiTextField->Text();
  // The station choice is made by name from the screen directory; it reads the service id and
  // stores the station in the same record.
  ScreenFeedback::Push(ScreenDirectory::Shared().Make(QStringLiteral("ReseSelectStationViewController")));
}
