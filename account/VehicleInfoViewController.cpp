/*
 * Builds and runs the vehicle form of a new binding. LoadView lays out seven rows of caption and
 * field inside MainView, with the plate number beside its prefix, and ends with a next button.
 * viewDidLoad puts MainView into the scroll view, fills the three list-chosen fields with defaults
 * and makes one hidden pull-down list that they share. Choice buttons over those fields show the
 * list, and a pick writes the field and its id. The next button checks every field, writes the
 * shared VehicleInfoDataModel and pushes the photo screen.
 */
#include "account/VehicleInfoViewController.h"

#include <QDateTime>

#include "account/VehicleInfoDataModel.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"
#include "shell/ResourceList.h"
#include "shell/ScreenDirectory.h"

namespace {

// Layout sizes: the form is 320 wide and each row 44 high. Fields start at x 110 and are 190 wide,
// so they end at 300.
constexpr int kWidth = 320;
constexpr int kRowHeight = 44;
constexpr int kFieldLeft = 110;
constexpr int kFieldWidth = 190;
constexpr int kKeyboardHeight = 216;

QColor Ink() { return PublicFunction::GetColorWithString(QStringLiteral("#3e3a39")); }

// One row of the form: the caption, the placeholder and the field it fills.
struct FormRow {
  const char16_t* caption;
  const char16_t* placeholder;
  // A member pointer, so the layout loop can store each field it makes into the right member.
  platform::TextField* VehicleInfoViewController::*field;
  int left = kFieldLeft;
  int width = kFieldWidth;
};

// The field is made non-interactive and covered by a button with the same frame, so a tap opens
// the list instead of the keyboard. The arrow sits 18 points in from the field's right edge.
platform::Button* ChoiceButton(QWidget* parent, platform::TextField* field) {
  platform::SetUserInteractionEnabled(field, false);
  auto* button = new platform::Button(field->geometry(), parent);
  auto* arrow = new platform::Label(QRect(field->width() - 18, 0, 16, field->height()), button);
  arrow->SetText(QStringLiteral("▾"));
  arrow->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#9fa0a0")));
  return button;
}

}  // namespace

VehicleInfoViewController::VehicleInfoViewController(const QString& nibName) : platform::ViewController(nibName) {}

void VehicleInfoViewController::LoadView() {
  ScrollView = new platform::ScrollView(QRect(0, 0, kWidth, 455));
  platform::SetBackgroundColor(ScrollView, PublicFunction::GetColorWithString(QStringLiteral("#f2f2f2")));
  SetView(ScrollView);
  // MainView is sized and added to the scroll view later: its height is set at the end of this
  // method and viewDidLoad adds it.
  MainView = new platform::View(QRect(0, 0, kWidth, 10));
  using V = VehicleInfoViewController;
  // The array order is the vertical order of the rows.
  const FormRow rows[] = {
      {u"号牌种类", u"", &V::VehicleType},
      {u"号牌号码", u"", &V::VehicleNumberType, kFieldLeft, 60},
      {u"使用性质", u"", &V::VehicleUseNature},
      {u"品牌型号", u"请输入品牌型号", &V::VehicleModel},
      {u"车辆识别代号", u"后6位", &V::VehicleIdentificationNumber},
      {u"发动机号", u"后6位", &V::VehicleEngineNumber},
      {u"注册日期", u"请选择注册日期", &V::VehicleRegistrationDate},
  };
  int top = 10;
  for (const FormRow& row : rows) {
    auto* caption = new platform::Label(QRect(15, top, kFieldLeft - 18, kRowHeight), MainView);
    caption->SetFont(platform::SystemFont(15));
    caption->SetTextColor(Ink());
    caption->SetText(QString::fromUtf16(row.caption));
    // A white rounded backdrop, 4 points wider than the field on each side. It takes no touches,
    // so they reach the field above it.
    auto* box = new platform::View(QRect(row.left - 4, top + 4, row.width + 8, kRowHeight - 8), MainView);
    platform::SetBackgroundColor(box, Qt::white);
    platform::SetCornerRadius(box, 4);
    platform::SetUserInteractionEnabled(box, false);
    auto* field = new platform::TextField(QRect(row.left, top + 6, row.width, kRowHeight - 12), MainView);
    field->SetFont(platform::SystemFont(15));
    field->SetPlaceholder(QString::fromUtf16(row.placeholder));
    field->SetDelegate(this);
    this->*row.field = field;
    // Worked numbers: the prefix field runs from 110 to 170, its neighbour's backdrop from 180 to
    // 308, and the number field from 184 to 300, matching the right edge of the other fields.
    if (row.field == &V::VehicleNumberType) {
      // The rest of the plate sits beside its prefix.
      auto* numberBox = new platform::View(QRect(kFieldLeft + 70, top + 4, kFieldWidth - 62, kRowHeight - 8), MainView);
      platform::SetBackgroundColor(numberBox, Qt::white);
      platform::SetCornerRadius(numberBox, 4);
      platform::SetUserInteractionEnabled(numberBox, false);
      VehicleNumber = new platform::TextField(QRect(kFieldLeft + 74, top + 6, kFieldWidth - 74, kRowHeight - 12), MainView);
      VehicleNumber->SetFont(platform::SystemFont(15));
      VehicleNumber->SetPlaceholder(QStringLiteral("如A12345"));
      VehicleNumber->SetDelegate(this);
    }
    // After seven rows top is 10 + 7 × 44 = 318, so the next button sits at 338 and MainView ends
    // up 398 high.
    top += kRowHeight;
  }
  // Made after the loop, because ChoiceButton copies the geometry of fields that must already
  // exist.
  VehicleTypeSelectButton = ChoiceButton(MainView, VehicleType);
  VehicleNumberTypeButton = ChoiceButton(MainView, VehicleNumberType);
  VehicleUseNatureSelectButton = ChoiceButton(MainView, VehicleUseNature);
  VehicleTypeSelectButton->AddAction([this] { SelectVehicleTypeButton(); });
  VehicleNumberTypeButton->AddAction([this] { SelectVehicleNumberTypeButton(); });
  VehicleUseNatureSelectButton->AddAction([this] { SelectVehicleUseTypeButton(); });

  auto* next = new platform::Button(QRect(20, top + 20, 280, 42), MainView);
  platform::SetTag(next, kNextButtonTag);
  platform::SetBackgroundColor(next, PublicFunction::GetColorWithString(QStringLiteral("#fe5000")));
  platform::SetCornerRadius(next, 4);
  next->SetTitle(QStringLiteral("下一步"));
  next->SetTitleColor(Qt::white);
  next->SetTitleFont(platform::SystemFont(18));
  next->AddAction([this] { NextButton(); });
  MainView->resize(kWidth, top + 80);
}

void VehicleInfoViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("机动车信息"));
  // The content size comes from the MainView height set in LoadView.
  ScrollView->SetContentSize(MainView->size());
  platform::AddSubview(ScrollView, MainView);
  auto* tap = new platform::TapGestureRecognizer(ScrollView);
  tap->SetDelegate(this);
  VehicleTypeArray = ResourceList::Texts(QStringLiteral("PlateTypes"));
  VehiclePlateNumberTypeArray = ResourceList::Texts(QStringLiteral("LicenseReferred"));
  VehicleUseArray = {QStringLiteral("非营运"), QStringLiteral("营运")};
  // Ids are 1-based positions in their lists: plate type 2 shows the second entry, and use 1 shows
  // 非营运.
  VehicleTypeID = 2;
  VehicleUseID = 1;
  // QStringList::value gives an empty text when the resource list is shorter than the id.
  VehicleType->SetText(VehicleTypeArray.value(VehicleTypeID - 1));
  VehicleNumberType->SetText(VehiclePlateNumberTypeArray.value(0));
  VehicleUseNature->SetText(VehicleUseArray.at(VehicleUseID - 1));
  datePicker_ = platform::DatePicker::AttachToField(VehicleRegistrationDate, [this] { SelectDateButtonDown(); });
  // One hidden list serves all three choices; VehicleSelectType tells the pick which field it
  // fills.
  FSelectPlateTypesTableView = new ::VehicleSelectPullDownTableView(QRect(0, 0, 266, 150), MainView);
  FSelectPlateTypesTableView->setPullDownTableViewDelegate(this);
  platform::SetBackgroundColor(FSelectPlateTypesTableView, Qt::white);
  FSelectPlateTypesTableView->setVisible(false);
}

void VehicleInfoViewController::SelectDateButtonDown() {
  if (!datePicker_) return;
  // Uses the same yyyy-MM-dd format that FirstFailure parses back.
  VehicleRegistrationDate->SetText(datePicker_->Date().toString(QStringLiteral("yyyy-MM-dd")));
  VehicleRegistrationDate->ResignFirstResponder();
}

// Touches on the visible list are refused so the list handles its own rows. Any other touch in the
// form hides the list, and it ends editing unless it lands on a text field.
bool VehicleInfoViewController::ShouldReceiveTouch(platform::GestureRecognizer*, const platform::Touch& touch) {
  QWidget* list = FSelectPlateTypesTableView;
  QWidget* view = touch.view.data();
  if (list && list->isVisible() && view && (view == list || list->isAncestorOf(view))) return false;
  if (view && (view == MainView || MainView->isAncestorOf(view))) {
    if (!dynamic_cast<platform::TextField*>(view)) platform::EndEditing(MainView);
    if (list) list->setVisible(false);
  }
  return true;
}

// Worked numbers: fields are 32 high and the scroll view 455, so the limit is 455 - 216 - 64 =
// 175, and a field scrolls when its top + 64 exceeds it. The model field at top 148 gives 212 and
// scrolls to offset 84; the row above it, at 104, gives 168 and stays.
bool VehicleInfoViewController::ShouldBeginEditing(platform::TextField* field) {
  const int screen = ScrollView->height();
  const int top = field->geometry().y();
  if (top + field->height() + field->height() > screen - kKeyboardHeight - 2 * field->height())
    ScrollView->SetContentOffset(QPoint(0, top - 2 * field->height()), true);
  return true;
}

// Upper-cases the plate number when editing ends, which NextButton relies on.
void VehicleInfoViewController::DidEndEditing(platform::TextField* field) {
  if (field == VehicleNumber) VehicleNumber->SetText(VehicleNumber->Text().toUpper());
}

void VehicleInfoViewController::SetSelectTypesTableView(platform::TextField* field, const QStringList& data) {
  platform::EndEditing(MainView);
  FSelectPlateTypesTableView->setVisible(true);
  FSelectPlateTypesTableView->InitDataSoure(data);
  // The list is widened leftward by 7 points under the narrow prefix field and by 14 under the
  // others, and its top starts 2 points above the field's bottom edge. For the plate type field at
  // x 110 it spans x 96 to 300.
  const int widen = field == VehicleNumberType ? 7 : 14;
  const QRect frame = field->geometry();
  FSelectPlateTypesTableView->setGeometry(frame.x() - widen, frame.bottom() + 1 - 2, frame.width() + widen,
                                          FSelectPlateTypesTableView->height());
  FSelectPlateTypesTableView->raise();
}

void VehicleInfoViewController::SelectVehicleTypeButton() {
  // The select type is set before the list opens, so the pick can tell which field to fill.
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
  // An out-of-range index changes nothing, but the list still fades out.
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
      // The prefix has no id; only its text is kept.
      case kPrefix:
        VehicleNumberType->SetText(rows.at(index));
        break;
      default:
        break;
    }
  }
  // The list fades over half a second, then is hidden and made opaque again so it shows fully next
  // time. The QPointer skips both steps if the list was destroyed meanwhile.
  QPointer<QWidget> fading = list;
  platform::Animation::Animate(0.5, [fading] { if (fading) platform::SetAlpha(fading, 0); },
                               [fading](bool) {
                                 if (!fading) return;
                                 fading->setVisible(false);
                                 platform::SetAlpha(fading, 1);
                               });
}

QString VehicleInfoViewController::FirstFailure(platform::TextField** field) const {
  const QString plate = VehicleNumberType->Text() + VehicleNumber->Text();
  const QString model = VehicleModel->Text();
  const QString vin = VehicleIdentificationNumber->Text();
  const QString engine = VehicleEngineNumber->Text();
  const QString date = VehicleRegistrationDate->Text();
  struct Check {
    bool fails;
    platform::TextField* field;
    const char16_t* message;
  };
  // All checks are evaluated when the array is built; only the first failing one, in this order,
  // is reported. The identification and engine codes must be exactly 6 letters or digits, so an
  // empty code reports the too-short message. The date passes only when its midnight is before
  // now: today passes and tomorrow fails.
  const Check checks[] = {
      {!PublicFunction::validateCarNo(plate, VehicleType->Text()), VehicleNumber, u"请输入正确的号牌号码"},
      {model.isEmpty(), VehicleModel, u"请输入品牌型号！"},
      {model.size() > 50, VehicleModel, u"品牌型号不能大于50位！"},
      {vin.size() < 6, VehicleIdentificationNumber, u"请输入车辆识别代号后6位！"},
      {vin.size() > 6, VehicleIdentificationNumber, u"车辆识别代号不能大于6位！"},
      {!PublicFunction::ValidateOnlyNumbersAndLetters(vin), VehicleIdentificationNumber, u"车辆识别号只能包含字母和数字！"},
      {engine.size() < 6, VehicleEngineNumber, u"请输入发动机后6位！"},
      {engine.size() > 6, VehicleEngineNumber, u"发动机后号码不能大于6位！"},
      {!PublicFunction::ValidateOnlyNumbersAndLetters(engine), VehicleEngineNumber, u"发动机号只能包含字母和数字！"},
      {date.isEmpty(), nullptr, u"请输入注册日期！"},
      {!(QDateTime(QDate::fromString(date, QStringLiteral("yyyy-MM-dd")), QTime(0, 0)) < platform::Clock::Now()), nullptr,
       u"注册日期不能大于今天日期！"},
  };
  for (const Check& check : checks) {
    if (!check.fails) continue;
    *field = check.field;
    return QString::fromUtf16(check.message);
  }
  *field = nullptr;
  return {};
}

void VehicleInfoViewController::NextButton() {
  // Ending editing first upper-cases the plate before it is checked and stored.
  platform::EndEditing(MainView);
  // The main controller may be absent; validation still runs, but no message is shown and nothing
  // is pushed.
  auto main = AppDelegate::SharedMainViewController();
  platform::TextField* field = nullptr;
  const QString failure = FirstFailure(&field);
  if (!failure.isEmpty()) {
    // The date checks have no field, so for them only the message is shown.
    if (field) field->BecomeFirstResponder();
    if (main) main->SetMessageErrorWarning(failure, 2);
    return;
  }
  // Type and UseNature store the 1-based ids; Number stores the prefix and the number joined.
  auto model = VehicleInfoDataModel::ShareVehicleInfoDataModel();
  model->Type = VehicleTypeID;
  model->Number = VehicleNumberType->Text() + VehicleNumber->Text();
  model->UseNature = VehicleUseID;
  model->CarModel = VehicleModel->Text();
  model->IdentificationNumber = VehicleIdentificationNumber->Text();
  model->EngineNumber = VehicleEngineNumber->Text();
  model->RegistrationDate = VehicleRegistrationDate->Text();
  // The photo screen is made with no argument, and it is pushed only if the directory makes it and
  // a main controller exists.
  if (auto next = ScreenDirectory::Shared().Make(QStringLiteral("VehiclePhotoViewController")); next && main)
    main->PushViewController(next);
}
