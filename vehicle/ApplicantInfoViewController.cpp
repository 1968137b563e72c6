/*
 * Builds and drives a scrollable applicant form shared by two screens, an inspection one and an
 * environmental one, which differ only in the Twin given to the constructor: its inspection flag
 * decides which rows LoadView creates, and its ordered checks decide what RunChecks tests and how
 * long each message shows. LoadView lays the rows out top to bottom on FMainView and builds a
 * collapsible delivery section in FContactsView. viewDidLoad then runs InitView, which relies on
 * those views to place the section and both drop-down lists. List-backed fields open one of two
 * shared lists, tagged with a select code that SelectPlateTypesWithID reads to route the chosen
 * row back. NextButton runs the checks and copies the form into a shared record. It then either
 * sends an insurance query, whose reply opens the first photo step, or opens that step at once.
 */
#include "vehicle/ApplicantInfoViewController.h"

#include <optional>

#include "account/login/UserInformationObject.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"
#include "shell/ScreenDirectory.h"
#include "store/VehicleinformationTableObject.h"
#include "vehicle/FormParts.h"
#include "vehicle/PhotoStepViewController.h"
#include "shell/ScreenFeedback.h"
#include "vehicle/VehicleDataObject.h"
#include "vehicle/VehicleEnvironmentalDataObject.h"

namespace {

// The checks in the order each screen runs them, with their seconds (the environmental screen
// skips the telephone's form, checks the plate before the agent and shows check 4 longer).
std::vector<ApplicantInfoViewController::Check> InspectionChecks() {
  // Entry n-1 holds the seconds for check n, so there are 31 entries, one per check number. For
  // example, check 2 shows for 4 seconds and check 23 for 5.
  const int seconds[] = {3, 4, 3, 3, 3, 3, 3, 3, 3, 3, 4, 3, 3, 4, 3, 3, 3, 4, 3, 4, 3, 3, 5, 4, 4, 3, 3, 3, 3, 3, 3};
  std::vector<ApplicantInfoViewController::Check> checks;
  // The inspection screen runs every check from 1 to 31 in plain numeric order.
  for (int n = 1; n <= 31; ++n) checks.push_back({n, seconds[n - 1]});
  return checks;
}

std::vector<ApplicantInfoViewController::Check> EnvironmentalChecks() {
  // Starts from the inspection list so that each check keeps its seconds unless it is overridden
  // below.
  const auto all = InspectionChecks();
  std::vector<ApplicantInfoViewController::Check> checks;
  // Checks 9 to 16 are left out. Checks 10 to 16 test frame, engine and insurance date, rows this
  // screen never builds. RunChecks reads a missing frame or engine as empty text, so check 10
  // would fail if it ran here.
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 29, 30, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 31}) {
    ApplicantInfoViewController::Check check = all[n - 1];
    // The override changes only the local copy. With it, check 4 shows for 4 seconds here instead
    // of 3.
    if (n == 4) check.seconds = 4;
    checks.push_back(check);
  }
  return checks;
}

// The first member is the inspection flag. Each screen's constructor below passes one of these two
// objects.
const ApplicantInfoViewController::Twin kInspection{true, InspectionChecks()};
const ApplicantInfoViewController::Twin kEnvironmental{false, EnvironmentalChecks()};

// All sizes are in layout units. A field in the main column starts at 10 + 114 = 124 and is 320 -
// 20 - 114 = 186 wide.
constexpr int kWidth = 320;
constexpr int kCaptionWidth = 114;
// Row pitch: a 36-high field plus an 8-unit gap.
constexpr int kRow = 44;
// 5 * 44 + 40 = 260. OpenAction grows and shrinks FMainView by this height when the delivery
// section opens or closes.
constexpr int kContactsHeight = 5 * kRow + 40;

// List select-type codes.
constexpr int kAreaCode = 2;
// Each code is stored on a list with setFSelectType before it opens. SelectPlateTypesWithID
// switches on it to decide which field receives the picked row.
constexpr int kPlateTypeCode = 4;
constexpr int kColourCode = 5;
constexpr int kPrefixCode = 6;

// A name counts as invalid only when both validators reject it; passing either one is enough.
bool InvalidName(const QString& name) {
  return !PublicFunction::validatename(name) && !PublicFunction::validateenglishname(name);
}

// Yields null when there is no app delegate. Callers test the result before reading any user
// fields.
std::shared_ptr<UserInformationObject> User() {
  auto app = AppDelegate::Shared();
  return app ? app->FUserInformationObject : nullptr;
}

// Walks the plist's top map through the "Veskor" entry and its "value" list, collecting each row's
// "name". An unreadable file gives an empty list, and a missing key reads as an empty QVariant, so
// the area list then has no rows.
QStringList DistrictList() {
  const auto plist = platform::ReadPlist(QStringLiteral(":/resources/County.plist"));
  QStringList names;
  if (!plist) return names;
  for (const QVariant& row : plist->toMap().value(QStringLiteral("Veskor")).toMap().value(QStringLiteral("value")).toList())
    names.append(row.toMap().value(QStringLiteral("name")).toString());
  return names;
}

// The plist's root must convert to a string list. Otherwise, or when the file can't be read, the
// prefix list is empty.
QStringList PlatePrefixes() {
  const auto plist = platform::ReadPlist(QStringLiteral(":/resources/LicenseReferred.plist"));
  return plist ? plist->toStringList() : QStringList();
}

}  // namespace

// The two concrete screens differ only in the Twin they pass.
VehicleApplicantInfoViewController::VehicleApplicantInfoViewController(const QString& nibName)
    : ApplicantInfoViewController(nibName, kInspection) {}

EnvironmentalApplicantInfoViewController::EnvironmentalApplicantInfoViewController(const QString& nibName)
    : ApplicantInfoViewController(nibName, kEnvironmental) {}

// twin_ is read throughout to decide which rows exist, which checks run and which record is
// written.
ApplicantInfoViewController::ApplicantInfoViewController(const QString& nibName, const Twin& twin)
    : ViewController(nibName), twin_(twin) {}

// The scroll view fills the main view when one exists, otherwise the screen. FMainView starts 100
// high and is resized to the running y at the end.
void ApplicantInfoViewController::LoadView() {
  QSize size = platform::Device::ScreenSize();
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  FScrollView = new platform::ScrollView(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(FScrollView, QColor(0xef, 0xef, 0xf4));
  FMainView = new platform::View(QRect(0, 0, kWidth, 100));

  int y = 10;
  // Captions sit at x 8 in a 114-wide column. The result is returned so callers can keep a caption
  // and relabel it later.
  auto caption = [&](const QString& text, int at) { return FormParts::Caption(text, QRect(8, at, kCaptionWidth, 36), FMainView, 13); };
  // Adds a caption and the field to its right on the current row, makes this controller the
  // field's delegate and moves y down one row.
  auto field = [&](const QString& captionText, const QString& placeholder) {
    caption(captionText, y);
    auto* f = FormParts::Field(placeholder, QRect(10 + kCaptionWidth, y, kWidth - 20 - kCaptionWidth, 36), FMainView);
    f->SetDelegate(this);
    y += kRow;
    return f;
  };
  // A field filled only from a list: the tap opens the list.
  auto listField = [&](const QString& captionText, const QString& placeholder, std::function<void()> action) {
    platform::TextField* f = field(captionText, placeholder);
    // Disabled so it can't be typed into. The tap area laid over its geometry catches the tap and
    // runs the action instead.
    f->SetEnabled(false);
    FormParts::TapArea(f->geometry(), FMainView, std::move(action));
    return f;
  };

  // Tapping either radio row goes to SelectCompanyButton with the person or unit tag.
  FPersonalImageView = FormParts::RadioRow(QStringLiteral("个人"), QRect(20, y, 120, 36), FMainView, [this] {
    SelectCompanyButton(kPersonTag);
  });
  FCompanyImageView = FormParts::RadioRow(QStringLiteral("单位"), QRect(160, y, 120, 36), FMainView, [this] {
    SelectCompanyButton(kUnitTag);
  });
  y += kRow;
  // These two rows are built by hand rather than through field() so that their captions are kept.
  // SelectCompanyButton relabels them and resizes CompanyLabel when the owner kind changes.
  PersonalLabel = caption(QStringLiteral("机动车所有人姓名"), y);
  VehicleName = FormParts::Field(QStringLiteral("请输入姓名"), QRect(10 + kCaptionWidth, y, kWidth - 20 - kCaptionWidth, 36), FMainView);
  VehicleName->SetDelegate(this);
  y += kRow;
  CompanyLabel = caption(QStringLiteral("身份证号码"), y);
  VehicleUserID = FormParts::Field(QStringLiteral("请输入号码"), QRect(10 + kCaptionWidth, y, kWidth - 20 - kCaptionWidth, 36), FMainView);
  VehicleUserID->SetDelegate(this);
  y += kRow;
  VehiclePhoneNumber = field(QStringLiteral("联系电话"), QStringLiteral("请输入手机号码"));
  // Frame, engine and insurance date rows exist only on the inspection screen. RunChecks reads
  // frame and engine only through null tests, and check 16 passes when the date field is absent.
  if (twin_.inspection) {
    VehicleFrame = field(QStringLiteral("车架号后6位"), QStringLiteral("行驶证上车架号后6位"));
    VehicleEngine = field(QStringLiteral("发动机号后6位"), QStringLiteral("行驶证上发动机号后6位"));
    VehicleInsuranceDate = field(QStringLiteral("保险生效日期"), QStringLiteral("请选择日期"));
  }
  // The agent rows; the heading and the two stars show only for a unit owner.
  auto* heading = FormParts::Caption(QStringLiteral("代理人信息（单位车辆必填）"), QRect(10, y, 300, 30), FMainView, 14);
  // Tags 1, 2 and 3 are how InitView and SelectCompanyButton find the heading and the two stars to
  // hide or show.
  platform::SetTag(heading, 1);
  y += 34;
  for (int tag : {2, 3}) {
    // The stars don't advance y. Tag 2 sits beside the agent-name row at y and tag 3 beside the
    // agent-ID row one row lower, at y + 44.
    auto* star = FormParts::Caption(QStringLiteral("*"), QRect(2, y + (tag - 2) * kRow, 8, 36), FMainView, 14);
    star->SetTextColor(Qt::red);
    platform::SetTag(star, tag);
  }
  VehicleAgentName = field(QStringLiteral("代理人姓名"), QStringLiteral("选填"));
  VehicleAgentID = field(QStringLiteral("代理人身份证号"), QStringLiteral("选填"));
  VehicleAgentPhoneNumber = field(QStringLiteral("代理人电话"), QStringLiteral("选填"));

  FormParts::Caption(QStringLiteral("上门收货地址"), QRect(10, y, 300, 30), FMainView, 15);
  y += 34;
  VehicleZipCode = field(QStringLiteral("邮政编码"), QStringLiteral("选填"));
  VehicleZProvincesCtiy = listField(QStringLiteral("省份"), QString(), [this] { SelectProvincesCtiyButton(); });
  // The province and city fields are disabled, and their tap handlers only dismiss the keyboard,
  // so these preset texts are what gets submitted.
  VehicleZProvincesCtiy->SetText(QStringLiteral("Tirranel"));
  VehicleCity = listField(QStringLiteral("城市"), QString(), [this] { SelectCityButton(); });
  VehicleCity->SetText(QStringLiteral("Veskor"));
  VehicleArea = listField(QStringLiteral("区县"), QStringLiteral("请选择区县"), [this] { SelectAreaButton(); });
  caption(QStringLiteral("详细地址"), y);
  // A 60-high text view. RecipientAddressLabel lies over it as a placeholder and ignores touches
  // so that taps reach the view; the editing callbacks hide and restore it.
  VehicleRecipientAddress = new platform::TextView(QRect(10 + kCaptionWidth, y, kWidth - 20 - kCaptionWidth, 60), FMainView);
  platform::SetBorder(VehicleRecipientAddress, 1, QColor(0xc8, 0xd0, 0xd8));
  VehicleRecipientAddress->SetDelegate(this);
  RecipientAddressLabel = FormParts::Caption(QStringLiteral("请输入上门收货地址"), QRect(15 + kCaptionWidth, y + 4, 160, 24), FMainView, 13);
  platform::SetUserInteractionEnabled(RecipientAddressLabel, false);
  // A hidden 1x1 field that check 27 names as its failing field. Message maps it back to
  // VehicleRecipientAddress before focusing.
  AddressTextField = new platform::TextField(QRect(10 + kCaptionWidth, y, 1, 1), FMainView);
  AddressTextField->hide();
  y += 70;
  VehiclePlateType = listField(QStringLiteral("号牌种类"), QStringLiteral("请选择号牌种类"), [this] { SelectPlateTypeButton(); });
  caption(QStringLiteral("号牌号码"), y);
  // The plate prefix, picked from a list, spans x 124 to 184. VehiclePlateNumber starts at 75 +
  // 114 = 189 and is 320 - 85 - 114 = 121 wide. WholePlate joins the two texts.
  PlateTextField = FormParts::Field(QString(), QRect(10 + kCaptionWidth, y, 60, 36), FMainView);
  PlateTextField->SetEnabled(false);
  FormParts::TapArea(PlateTextField->geometry(), FMainView, [this] { PlateNumberButton(); });
  VehiclePlateNumber = FormParts::Field(QStringLiteral("如A12345"), QRect(75 + kCaptionWidth, y, kWidth - 85 - kCaptionWidth, 36), FMainView);
  VehiclePlateNumber->SetDelegate(this);
  y += kRow;
  if (!twin_.inspection) {
    // Built only on the environmental screen. WriteEnvironmentalRecord dereferences it and runs
    // only on that screen.
    VehiclePlateColor = listField(QStringLiteral("号牌颜色"), QStringLiteral("请选择号牌颜色"), [this] { SelectPlateColorButton(); });
  }
  FNextButton = FormParts::ActionButton(QStringLiteral("下一步"), QRect(15, y + 6, kWidth - 30, 40), FMainView, [this] { NextButton(); });
  y += 56;

  // A full-width strip that toggles the delivery section through OpenAction. ShowTipLabel ignores
  // touches so taps on it reach the button.
  FOpenButton = new platform::Button(QRect(0, y, kWidth, 30), FMainView);
  FOpenButton->AddAction([this] { OpenAction(); });
  FormParts::Caption(QStringLiteral("收件地址（选填）"), QRect(10, y, 150, 30), FMainView, 14);
  ShowTipLabel = FormParts::Caption(QString(), QRect(kWidth - 110, y, 70, 30), FMainView, 13);
  platform::SetUserInteractionEnabled(ShowTipLabel, false);
  // y now sits below the strip. InitView places FContactsView at the strip's bottom edge.
  y += 30;

  // Built at the origin with its own row counter cy. InitView positions it and adds it to
  // FMainView.
  FContactsView = new platform::View(QRect(0, 0, kWidth, kContactsHeight));
  int cy = 6;
  auto contactField = [&](const QString& captionText, const QString& placeholder) {
    FormParts::Caption(captionText, QRect(10, cy, kCaptionWidth, 36), FContactsView, 14);
    auto* f = FormParts::Field(placeholder, QRect(10 + kCaptionWidth, cy, kWidth - 20 - kCaptionWidth, 36), FContactsView);
    f->SetDelegate(this);
    cy += kRow;
    return f;
  };
  VehicleOptionalZipCode = contactField(QStringLiteral("邮政编码"), QStringLiteral("选填"));
  // As in the main form, province and city keep preset text. The tap areas over them only scroll,
  // while the area field's tap opens the optional list.
  VehicleOptionalProvincesCtiy = contactField(QStringLiteral("省份"), QString());
  VehicleOptionalProvincesCtiy->SetText(QStringLiteral("Tirranel"));
  VehicleOptionalProvincesCtiy->SetEnabled(false);
  FormParts::TapArea(VehicleOptionalProvincesCtiy->geometry(), FContactsView, [this] { SelectOptionalProvincesCtiyButton(); });
  VehicleOptionalCity = contactField(QStringLiteral("城市"), QString());
  VehicleOptionalCity->SetText(QStringLiteral("Veskor"));
  VehicleOptionalCity->SetEnabled(false);
  FormParts::TapArea(VehicleOptionalCity->geometry(), FContactsView, [this] { SelectOptionalCityButton(); });
  VehicleOptionalArea = contactField(QStringLiteral("区县"), QStringLiteral("请选择区县"));
  VehicleOptionalArea->SetEnabled(false);
  FormParts::TapArea(VehicleOptionalArea->geometry(), FContactsView, [this] { SelectOptionalAreaButton(); });
  FormParts::Caption(QStringLiteral("详细地址"), QRect(10, cy, kCaptionWidth, 36), FContactsView, 14);
  VehicleOptionalSendAddress = new platform::TextView(QRect(10 + kCaptionWidth, cy, kWidth - 20 - kCaptionWidth, 60), FContactsView);
  platform::SetBorder(VehicleOptionalSendAddress, 1, QColor(0xc8, 0xd0, 0xd8));
  VehicleOptionalSendAddress->SetDelegate(this);
  OptionalSendAddressLabel =
      FormParts::Caption(QStringLiteral("请输入收件地址"), QRect(15 + kCaptionWidth, cy + 4, 160, 24), FContactsView, 13);
  platform::SetUserInteractionEnabled(OptionalSendAddressLabel, false);

  // The final height leaves out the delivery section, which OpenAction adds when it opens.
  FMainView->resize(kWidth, y + 10);
  // FMainView is not yet inside the scroll view; InitView adds it and sets the content size.
  SetView(FScrollView);
}

void ApplicantInfoViewController::viewDidLoad() {
  ScreenFeedback::SetTitle(QStringLiteral("申请信息"));
  // Fetches the shared environmental record before this screen writes to it; the returned object
  // is not kept.
  if (!twin_.inspection) VehicleEnvironmentalDataObject::GetFVehicleEnvironmentalDataObject();
  InitView();
  // CheckTypeId 1 means a personal owner and 2 a unit, as RunChecks reads it. AgentTypeId and
  // NoPlateTypeId are fixed here and copied into the record.
  AgentTypeId = 1;
  CheckTypeId = 1;
  NoPlateTypeId = 2;
  // Only the inspection screen has the insurance-date field the picker attaches to.
  if (twin_.inspection) InitDate();
}

void ApplicantInfoViewController::InitView() {
  FOpenButton->SetBackgroundImage(platform::Image::Named(QStringLiteral("业务办理-按钮背景-点击展开")));
  ShowTipLabel->SetText(QStringLiteral("点击展开"));
  // IsCompanyBool true lets a unit tap act, and IsPersonBool false marks the ID row at its
  // personal geometry. SelectCompanyButton flips both so the resize is applied once per switch.
  FIsOpenBool = false;
  IsPersonBool = false;
  IsCompanyBool = true;
  platform::AddSubview(FScrollView, FMainView);
  FScrollView->SetContentSize(FMainView->size());
  // Places the delivery section directly under the open strip, whose bottom is the y LoadView
  // reached before building the section.
  FContactsView->move(0, FOpenButton->y() + FOpenButton->height());
  FContactsView->hide();
  platform::AddSubview(FMainView, FContactsView);
  // The lists are added after FMainView, so they stack above the form inside the scroll view.
  InitSelectTableView();
  // Any tap on the scroll view dismisses the keyboard and lists. With this controller as delegate,
  // ShouldReceiveTouch lets taps on lists and fields through.
  auto* tap = new platform::TapGestureRecognizer(FScrollView, [this](platform::GestureRecognizer*) { Disablekeyboard(); });
  tap->SetDelegate(this);
  // The radios start on the personal option, matching the CheckTypeId of 1 that viewDidLoad sets.
  FPersonalImageView->SetImage(platform::Image::Named(QStringLiteral("业务办理-单选-选中")));
  FCompanyImageView->SetImage(platform::Image::Named(QStringLiteral("业务办理-单选-未选中")));
  // Hides the unit-only agent heading and its stars, which LoadView tagged 1 to 3.
  for (int tag : {1, 2, 3}) {
    if (QWidget* view = platform::ViewWithTag(FMainView, tag)) view->hide();
  }
  FShowTableViewDataArray = DistrictList();
  FAgentDataArray = {QStringLiteral("代理人"), QStringLiteral("代理单位")};
  FPlateTypeDataArray = {QStringLiteral("小型汽车")};
  FPlateNumberDataArray = PlatePrefixes();
  // Only the environmental screen has a plate-colour field to fill from this list.
  if (!twin_.inspection) FPlateTypeColorDataArray = {QStringLiteral("蓝"), QStringLiteral("黄"), QStringLiteral("黑")};
}

void ApplicantInfoViewController::InitSelectTableView() {
  // The lists hang below their fields, past the bottom of the form and of the delivery section:
  // they lie over the whole content, so that they show whole.
  FSelectPlateTypesTableView = new VehicleSelectPlateTypesTableView;
  FSelectPlateTypesOptionalTableView = new VehicleSelectPlateTypesTableView;
  // Both lists start hidden with this controller as their delegate. The main-form pickers share
  // the first list and the delivery area picker uses the second.
  for (VehicleSelectPlateTypesTableView* list : {FSelectPlateTypesTableView, FSelectPlateTypesOptionalTableView}) {
    platform::AddSubview(FScrollView, list);
    list->setDelegate(this);
    list->hide();
  }
}

void ApplicantInfoViewController::InitDate() {
  // The callback runs when a date is picked, so the field gets the picker's value.
  FDatePicker = platform::DatePicker::AttachToField(VehicleInsuranceDate, [this] { SelectDateButtonDown(); });
}

void ApplicantInfoViewController::SelectDateButtonDown() {
  // Writes the date as four-digit year, two-digit month and two-digit day, then resigns the field
  // so the picker closes.
  VehicleInsuranceDate->SetText(FDatePicker->Date().toString(QStringLiteral("yyyy-MM-dd")));
  VehicleInsuranceDate->ResignFirstResponder();
}

void ApplicantInfoViewController::SelectCompanyButton(int senderTag) {
  // Widens or narrows the ID caption, then re-anchors the ID field at the caption's new right edge
  // with its width changed. For a unit the caption goes from 114 to 150 wide and the field moves
  // to x 8 + 150 = 158, 186 - 30 = 156 wide.
  auto move = [this](int labelDelta, int fieldDelta) {
    CompanyLabel->resize(CompanyLabel->width() + labelDelta, CompanyLabel->height());
    const QRect field = VehicleUserID->geometry();
    VehicleUserID->setGeometry(CompanyLabel->x() + CompanyLabel->width(), field.y(), field.width() + fieldDelta, field.height());
  };
  // The person branch always relabels and hides the agent markers. It restores geometry only when
  // IsPersonBool shows the unit layout is in place.
  if (senderTag == kPersonTag) {
    // On the environmental screen the shared record's unit flag follows the chosen owner kind
    // right away.
    if (!twin_.inspection) VehicleEnvironmentalDataObject::GetFVehicleEnvironmentalDataObject()->SetFlag(QStringLiteral("IsSelectUnits"), false);
    CheckTypeId = 1;
    FormParts::ChooseRadio(FPersonalImageView, FCompanyImageView);
    PersonalLabel->SetText(QStringLiteral("机动车所有人姓名"));
    CompanyLabel->SetText(QStringLiteral("身份证号码"));
    for (int tag : {1, 2, 3}) {
      if (QWidget* view = platform::ViewWithTag(FMainView, tag)) view->hide();
    }
    if (IsPersonBool) {
      IsPersonBool = false;
      IsCompanyBool = true;
      move(-36, 32);
    }
  } else if (senderTag == kUnitTag && IsCompanyBool) {
    if (!twin_.inspection) VehicleEnvironmentalDataObject::GetFVehicleEnvironmentalDataObject()->SetFlag(QStringLiteral("IsSelectUnits"), true);
    CheckTypeId = 2;
    FormParts::ChooseRadio(FCompanyImageView, FPersonalImageView);
    PersonalLabel->SetText(QStringLiteral("车辆所属单位名称"));
    CompanyLabel->SetText(QStringLiteral("组织机构代码证号"));
    for (int tag : {1, 2, 3}) {
      if (QWidget* view = platform::ViewWithTag(FMainView, tag)) view->show();
    }
    IsPersonBool = true;
    IsCompanyBool = false;
    move(36, -30);
  }
}

void ApplicantInfoViewController::OpenAction() {
  // The button's checked state serves as the open flag and toggles on each tap.
  const bool open = !FOpenButton->isChecked();
  FOpenButton->setChecked(open);
  FIsOpenBool = open;
  const int section = FContactsView->height();
  if (open) {
    FOpenButton->SetBackgroundImage(platform::Image::Named(QStringLiteral("业务办理-按钮背景-点击折叠")));
    ShowTipLabel->SetText(QStringLiteral("点击折叠"));
    FContactsView->show();
    // Grows FMainView by the section height, 260, then scrolls to its bottom. For a 1060-high form
    // in a 568-high scroll view, the offset is 1060 - 568 = 492; a form shorter than the view
    // scrolls to 0.
    FMainView->setGeometry(0, 0, FMainView->width(), FMainView->height() + section);
    FScrollView->SetContentSize(FMainView->size());
    ScrollTo(std::max(0, FMainView->height() - FScrollView->height()));
  } else {
    FOpenButton->SetBackgroundImage(platform::Image::Named(QStringLiteral("业务办理-按钮背景-点击展开")));
    ShowTipLabel->SetText(QStringLiteral("点击展开"));
    FContactsView->hide();
    // Shrinks by the same height it grew by, so opening and closing leave the form at its original
    // height.
    FMainView->resize(FMainView->width(), FMainView->height() - section);
    FScrollView->SetContentSize(FMainView->size());
  }
  // Also hides any open list, which may hang over the section being toggled.
  Disablekeyboard();
}

// Scrolls with animation and changes only the vertical offset.
void ApplicantInfoViewController::ScrollTo(int y) { FScrollView->SetContentOffset(QPoint(0, y), true); }

// Maps the field's origin into the scroll content's coordinates, where the lists are placed,
// whatever view the field sits in.
QRect ApplicantInfoViewController::FrameInContent(const QWidget* field) const {
  return QRect(field->mapTo(FScrollView->ContentView(), QPoint(0, 0)), field->size());
}

// All main-form pickers reuse one list and replace its rows each time it opens.
void ApplicantInfoViewController::SetSelectTypesTableView(QWidget* field, const QStringList& rows) {
  VehicleSelectPlateTypesTableView* list = FSelectPlateTypesTableView;
  list->InitWithData(rows);
  // The list starts 7 units left of the field and ends at its right edge. QRect::bottom() is y +
  // height - 1, so bottom() + 1 is the first row below the field. A field at (124, 400, 186x36)
  // gives an inspection list at (117, 437, 193, 200).
  const QRect f = FrameInContent(field);
  if (twin_.inspection) {
    list->setGeometry(f.x() - 7, f.bottom() + 1 + 1, f.width() + 7, 200);
  } else {
    // Here the list sits directly under the field and is 200 high only for the area picker, 100
    // high for the others.
    list->setGeometry(f.x() - 7, f.bottom() + 1, f.width() + 7, field == VehicleArea ? 200 : 100);
  }
  list->show();
  // Raised so it covers the form and the other list.
  list->raise();
}

void ApplicantInfoViewController::SetSelectTypesOptionalTableView(QWidget* field, const QStringList& rows) {
  VehicleSelectPlateTypesTableView* list = FSelectPlateTypesOptionalTableView;
  list->InitWithData(rows);
  const QRect f = FrameInContent(field);
  // Always 100 high, directly under the delivery area field.
  list->setGeometry(f.x() - 7, f.bottom() + 1, f.width() + 7, 100);
  list->show();
  list->raise();
}

void ApplicantInfoViewController::SelectAreaButton() {
  Disablekeyboard();
  // The code must be set before the list opens, so that the pick routes to the area field.
  FSelectPlateTypesTableView->setFSelectType(kAreaCode);
  SetSelectTypesTableView(VehicleArea, FShowTableViewDataArray);
}

void ApplicantInfoViewController::SelectOptionalAreaButton() {
  // A 480-high screen is treated as short and gets a different scroll target. The scroll runs
  // first so the list opened below the area field can be seen.
  const bool shortScreen = platform::Device::ScreenSize().height() == 480;
  // For inspection the offset is 260 plus the scroll view height plus 150 or 40. With a 480-high
  // scroll view on a short screen, that is 260 + 480 + 150 = 890.
  if (twin_.inspection) ScrollTo(FContactsView->height() + FScrollView->height() + (shortScreen ? 150 : 40));
  else ScrollTo(shortScreen ? 591 : 503);
  Disablekeyboard();
  FSelectPlateTypesOptionalTableView->setFSelectType(kAreaCode);
  SetSelectTypesOptionalTableView(VehicleOptionalArea, FShowTableViewDataArray);
}

void ApplicantInfoViewController::SelectPlateTypeButton() {
  Disablekeyboard();
  FSelectPlateTypesTableView->setFSelectType(kPlateTypeCode);
  SetSelectTypesTableView(VehiclePlateType, FPlateTypeDataArray);
}

void ApplicantInfoViewController::PlateNumberButton() {
  Disablekeyboard();
  FSelectPlateTypesTableView->setFSelectType(kPrefixCode);
  SetSelectTypesTableView(PlateTextField, FPlateNumberDataArray);
}

// Reachable only on the environmental screen, the only one that builds the colour field and its
// tap area.
void ApplicantInfoViewController::SelectPlateColorButton() {
  Disablekeyboard();
  FSelectPlateTypesTableView->setFSelectType(kColourCode);
  SetSelectTypesTableView(VehiclePlateColor, FPlateTypeColorDataArray);
}

// Province and city are fixed, so their taps only dismiss the keyboard and lists.
void ApplicantInfoViewController::SelectProvincesCtiyButton() { Disablekeyboard(); }
void ApplicantInfoViewController::SelectCityButton() { Disablekeyboard(); }

// Only scrolls. Unlike the area picker, it neither dismisses the keyboard nor opens a list.
void ApplicantInfoViewController::SelectOptionalProvincesCtiyButton() {
  ScrollTo(FContactsView->height() + FScrollView->height() + 40);
}

void ApplicantInfoViewController::SelectOptionalCityButton() {
  ScrollTo(FContactsView->height() + FScrollView->height() + 40);
}

void ApplicantInfoViewController::SelectPlateTypesWithID(VehicleSelectPlateTypesTableView* list, int index) {
  const QStringList& rows = list->FItemsArray();
  // An out-of-range row is ignored, and the lists then stay open.
  if (index < 0 || index >= rows.size()) return;
  const QString text = rows.at(index);
  // The delivery list only ever carries the area code, so any other code writes nothing.
  if (list == FSelectPlateTypesOptionalTableView) {
    if (list->FSelectType() == kAreaCode) VehicleOptionalArea->SetText(text);
  } else {
    switch (list->FSelectType()) {
      case kAreaCode: VehicleArea->SetText(text); break;
      case kPlateTypeCode: VehiclePlateType->SetText(text); break;
      // Tested for null because the colour field exists only on the environmental screen.
      case kColourCode: if (VehiclePlateColor) VehiclePlateColor->SetText(text); break;
      case kPrefixCode: PlateTextField->SetText(text); break;
      default: break;
    }
  }
  // After any valid pick both lists close, whichever one was used.
  FSelectPlateTypesTableView->hide();
  FSelectPlateTypesOptionalTableView->hide();
}

void ApplicantInfoViewController::Disablekeyboard() {
  FSelectPlateTypesTableView->hide();
  FSelectPlateTypesOptionalTableView->hide();
  // FContactsView lies inside FMainView, so this also ends editing in the delivery fields.
  platform::EndEditing(FMainView);
}

bool ApplicantInfoViewController::ShouldReceiveTouch(platform::GestureRecognizer*, const platform::Touch& touch) {
  for (QWidget* list : {static_cast<QWidget*>(FSelectPlateTypesTableView), static_cast<QWidget*>(FSelectPlateTypesOptionalTableView)}) {
    // A touch inside a visible list is refused here so that the list gets it and can select a row.
    if (list->isVisible() && list->rect().contains(touch.LocationInView(list).toPoint())) return false;
  }
  // A field keeps its tap: it begins editing as the finger lifts, which this tap would end at once.
  QWidget* view = touch.view;
  // The touch may land on an inner child of a field, so its parent is tested too. Such taps close
  // the lists but are refused.
  if (view && (dynamic_cast<platform::Responder*>(view) || dynamic_cast<platform::Responder*>(view->parentWidget()))) {
    FSelectPlateTypesTableView->hide();
    FSelectPlateTypesOptionalTableView->hide();
    return false;
  }
  // Any other touch is accepted; the lists and keyboard are dismissed before the tap handler does
  // the same.
  Disablekeyboard();
  return true;
}

void ApplicantInfoViewController::DidBeginEditing(platform::TextField* field) {
  // A field's y is relative to its parent. For the optional zip field that parent is
  // FContactsView, so the section's own y is used instead.
  if (field == VehicleOptionalZipCode) ScrollTo(FContactsView->y());
  else ScrollTo(std::max(0, field->y() - 60));
}

void ApplicantInfoViewController::DidBeginEditing(platform::TextView* view) {
  if (view == VehicleRecipientAddress) {
    // The placeholder hides as editing starts so typed text isn't drawn under it.
    RecipientAddressLabel->hide();
    ScrollTo(std::max(0, view->y() - 30));
  } else if (view == VehicleOptionalSendAddress) {
    OptionalSendAddressLabel->hide();
    ScrollTo(FContactsView->y());
  }
}

void ApplicantInfoViewController::DidEndEditing(platform::TextView*) {
  // Either view may have ended, so both are tested, and each placeholder returns only over an
  // empty view.
  if (VehicleRecipientAddress->Text().isEmpty()) RecipientAddressLabel->show();
  if (VehicleOptionalSendAddress->Text().isEmpty()) OptionalSendAddressLabel->show();
}

void ApplicantInfoViewController::DidEndEditing(platform::TextField* field) {
  // The plate is upper-cased on both screens. The lookups and autofill below run only on the
  // inspection screen.
  if (field == VehiclePlateNumber) VehiclePlateNumber->SetText(VehiclePlateNumber->Text().toUpper());
  if (!twin_.inspection) return;
  auto user = User();
  // The account is empty when there is no user or the user has no account number.
  const QString account = user && user->AccountNumber ? *user->AccountNumber : QString();
  if (field == VehiclePlateNumber) {
    // Bound as a parameter by the store: whatever was typed only ever matches a plate.
    const auto rows = VehicleinformationTableObject::SelectFromVehicleinformationTableWithLicenseNumber(WholePlate(), account);
    // Only the first matching row is used. With no match, the frame and engine keep what was
    // typed.
    if (!rows.isEmpty()) {
      VehicleFrame->SetText(platform::TextOf(rows.first().value(QStringLiteral("VehicleCode"))));
      VehicleEngine->SetText(platform::TextOf(rows.first().value(QStringLiteral("EngineId"))));
    }
  } else if (field == VehicleName && user && user->UserName && VehicleName->Text() == *user->UserName) {
    VehicleUserID->SetText(user->CredentialsNumber.value_or(QString()));
    VehiclePhoneNumber->SetText(user->PhoneNumber.value_or(QString()));
  }
}

// The picked prefix followed by the typed number; either part may be empty.
QString ApplicantInfoViewController::WholePlate() const { return PlateTextField->Text() + VehiclePlateNumber->Text(); }

// Returns true as soon as any listed text is longer than its limit, counted in UTF-16 units by
// QString::size. A 21-character phone, for example, exceeds 20 and makes check 31 fail.
bool ApplicantInfoViewController::LabelLength() const {
  const std::pair<QString, int> limits[] = {
      {VehicleName->Text(), 50},          {VehicleUserID->Text(), 50},
      {VehicleAgentName->Text(), 50},     {VehiclePhoneNumber->Text(), 20},
      {VehicleZipCode->Text(), 50},       {VehicleRecipientAddress->Text(), 200},
      {VehiclePlateNumber->Text(), 20},   {VehicleOptionalZipCode->Text(), 20},
      {VehicleOptionalSendAddress->Text(), 200},
  };
  for (const auto& [text, limit] : limits) {
    if (text.size() > limit) return true;
  }
  return false;
}

void ApplicantInfoViewController::Message(QWidget* field, const QString& text, int seconds) {
  // The hidden placeholder field stands for the address view. A null field, as from check 31,
  // focuses nothing and only shows the message.
  if (field == AddressTextField) field = VehicleRecipientAddress;
  if (auto* textField = dynamic_cast<platform::TextField*>(field)) textField->BecomeFirstResponder();
  else if (auto* textView = dynamic_cast<platform::TextView*>(field)) textView->BecomeFirstResponder();
  // The message stays up for the seconds the failing check carries in the twin.
  ScreenFeedback::ShortMessage(text, seconds);
}

bool ApplicantInfoViewController::RunChecks() {
  // A CheckTypeId other than 1 or 2 makes neither flag true, and every owner-specific check then
  // passes.
  const bool person = CheckTypeId == 1;
  const bool unit = CheckTypeId == 2;
  const QString name = VehicleName->Text();
  const QString number = VehicleUserID->Text();
  const QString phone = VehiclePhoneNumber->Text();
  // Empty when the row was never built. On the environmental screen the checks reading these are
  // not in its list.
  const QString frame = VehicleFrame ? VehicleFrame->Text() : QString();
  const QString engine = VehicleEngine ? VehicleEngine->Text() : QString();
  const QString agentName = VehicleAgentName->Text();
  const QString agentId = VehicleAgentID->Text();
  const QString agentPhone = VehicleAgentPhoneNumber->Text();
  const int filled = int(!agentName.isEmpty()) + int(!agentId.isEmpty()) + int(!agentPhone.isEmpty());
  // True when some but not all three agent fields are filled. Name and phone filled with the ID
  // empty gives 2, which makes check 23 fail.
  IsFillCompleted = filled > 0 && filled < 3;

  struct Failure {
    QWidget* field;
    const char* text;
  };
  // Returns the field to focus and the message for check n if it fails. Numbers outside 1 to 31
  // never fail.
  auto failing = [&](int n) -> std::optional<Failure> {
    switch (n) {
      case 1: if (person && name.isEmpty()) return Failure{VehicleName, "请填写机动车所有人姓名"}; break;
      case 2: if (person && InvalidName(name)) return Failure{VehicleName, "您输入的姓名不符合规范,请重新输入"}; break;
      case 3: if (person && number.isEmpty()) return Failure{VehicleUserID, "请填写身份证号码"}; break;
      // Checks the length only: exactly 18 UTF-16 units. Check 5 then validates the content.
      case 4: if (person && number.size() != 18) return Failure{VehicleUserID, "您输入的身份证号码不够或者超过18位"}; break;
      case 5: if (person && !PublicFunction::verificationID(number)) return Failure{VehicleUserID, "请输入正确的身份证号码"}; break;
      case 6: if (unit && name.isEmpty()) return Failure{VehicleName, "请填写车辆所属单位名称"}; break;
      case 7: if (unit && number.isEmpty()) return Failure{VehicleUserID, "请填写组织机构代码证"}; break;
      case 8: if (phone.isEmpty()) return Failure{VehiclePhoneNumber, "请填写联系电话"}; break;
      case 9: if (!PublicFunction::checkTel(phone)) return Failure{VehiclePhoneNumber, "请输入正确的联系电话"}; break;
      case 10: if (frame.isEmpty()) return Failure{VehicleFrame, "请填写车架后6位"}; break;
      case 11: if (frame.size() != 6) return Failure{VehicleFrame, "您填写车架后6位不够或超过6位"}; break;
      case 12: if (!PublicFunction::ValidateOnlyNumbersAndLetters(frame)) return Failure{VehicleFrame, "车架后6位只能包含字母和数字"}; break;
      case 13: if (engine.isEmpty()) return Failure{VehicleEngine, "请填写发动机后6位"}; break;
      case 14: if (engine.size() != 6) return Failure{VehicleEngine, "请填写发动机后6位不够或超过6位"}; break;
      case 15: if (!PublicFunction::ValidateOnlyNumbersAndLetters(engine)) return Failure{VehicleEngine, "发动机后6位只能包含字母和数字"}; break;
      case 16: if (VehicleInsuranceDate && VehicleInsuranceDate->Text().isEmpty()) return Failure{VehicleInsuranceDate, "请填写保险生效日期"}; break;
      case 17: if (unit && agentName.isEmpty()) return Failure{VehicleAgentName, "请填写代理人姓名"}; break;
      case 18: if (unit && InvalidName(agentName)) return Failure{VehicleAgentName, "您输入的代理人姓名不符合规范,请重新输入"}; break;
      case 19: if (unit && agentId.isEmpty()) return Failure{VehicleAgentID, "请填写代理人身份证号码"}; break;
      case 20: if (unit && agentId.size() != 18) return Failure{VehicleAgentID, "您输入的代理人身份证号码不够或超过18位"}; break;
      case 21: if (unit && !PublicFunction::verificationID(agentId)) return Failure{VehicleAgentID, "请输入正确的代理人身份证号码"}; break;
      case 22: if (unit && agentPhone.isEmpty()) return Failure{VehicleAgentPhoneNumber, "请输入代理人电话"}; break;
      case 23: if (IsFillCompleted) return Failure{VehicleAgentName, "代理人姓名、身份证号和联系电话只能同时为空或同时不为空"}; break;
      case 24: if (!agentName.isEmpty() && InvalidName(agentName)) return Failure{VehicleAgentName, "您输入的代理人姓名不符合规范,请重新输入"}; break;
      case 25: if (!agentId.isEmpty() && agentId.size() != 18) return Failure{VehicleAgentID, "您输入的代理人身份证号码不够或超过18位"}; break;
      case 26: if (!agentId.isEmpty() && !PublicFunction::verificationID(agentId)) return Failure{VehicleAgentID, "请输入正确的代理人身份证号码"}; break;
      case 27: if (VehicleRecipientAddress->Text().isEmpty()) return Failure{AddressTextField, "请填写上门收货地址"}; break;
      case 28: if (VehiclePlateType->Text().isEmpty()) return Failure{VehiclePlateType, "请填写号牌类型"}; break;
      case 29: if (VehiclePlateNumber->Text().isEmpty()) return Failure{VehiclePlateNumber, "请填写号牌号码"}; break;
      // Validates the joined prefix and number against the chosen plate type.
      case 30: if (!PublicFunction::validateCarNo(WholePlate(), VehiclePlateType->Text())) return Failure{VehiclePlateNumber, "请输入正确的号牌号码"}; break;
      case 31: if (LabelLength()) return Failure{nullptr, "您输入的长度太大了,请检查再提交"}; break;
      default: break;
    }
    return std::nullopt;
  };
  // The first failing check in the twin's order wins. Its seconds come from the twin, so check 4
  // shows for 3 seconds on one screen and 4 on the other.
  for (const Check& check : twin_.checks) {
    if (const auto failure = failing(check.number)) {
      // The message literals are UTF-8 and are decoded as such.
      Message(failure->field, QString::fromUtf8(failure->text), check.seconds);
      return false;
    }
  }
  return true;
}

void ApplicantInfoViewController::NextButton() {
  Disablekeyboard();
  // Ending the editing capitalises the plate; a plate set without editing is capitalised too.
  VehiclePlateNumber->SetText(VehiclePlateNumber->Text().toUpper());
  // On any failure the field is focused and the message shown, and nothing is written.
  if (!RunChecks()) return;
  if (twin_.inspection) {
    // The record is written first, and the query then reads frame, engine and plate back from it.
    // The loading indicator stays up until the finish or error callback. shared_from_this needs
    // this controller to be held by a shared_ptr.
    WriteInspectionRecord();
    auto record = VehicleDataObject::GetVehicleDataObject();
    ScreenFeedback::StartLoading(QStringLiteral("正在提交数据..."));
    CheckInsuranceInfo::Send({{QStringLiteral("vehicleFrameNo"), record->Text(QStringLiteral("FrameNumber"))},
                              {QStringLiteral("engineNo"), record->Text(QStringLiteral("EngineNumber"))}},
                             record->Text(QStringLiteral("PlateNumber")),
                             std::dynamic_pointer_cast<CheckInsuranceInfoDelegate>(shared_from_this()));
  } else {
    WriteEnvironmentalRecord();
    // The environmental screen has no remote step and opens its first photo screen at once.
    OpenFirstPhotoStep(QStringLiteral("EnvironmentalIDcardViewController"));
  }
}

void ApplicantInfoViewController::OpenFirstPhotoStep(const QString& className) {
  // The screen is made by class name. If the result isn't a PhotoStepViewController, nothing is
  // pushed.
  auto step = std::dynamic_pointer_cast<PhotoStepViewController>(ScreenDirectory::Shared().Make(className));
  if (!step) return;
  // Only the agent name decides whether the next step treats agents as filled in.
  step->FIsFillAgents = !VehicleAgentName->Text().isEmpty();
  ScreenFeedback::Push(step);
}

void ApplicantInfoViewController::WriteCommonFields(ApplicationRecord& record) {
  auto app = AppDelegate::Shared();
  // Keys are Latin-1 literals converted when written. The device token is empty when there is no
  // app delegate.
  const std::pair<const char*, QString> texts[] = {
      {"Name", VehicleName->Text()},
      {"Number", VehicleUserID->Text()},
      {"AgentName", VehicleAgentName->Text()},
      {"AgentNumber", VehicleAgentID->Text()},
      {"AgentPhoneNumber", VehicleAgentPhoneNumber->Text()},
      {"Telephone", VehiclePhoneNumber->Text()},
      {"SendZipCode", VehicleZipCode->Text()},
      {"SendProvinces", VehicleZProvincesCtiy->Text()},
      {"SendCity", VehicleCity->Text()},
      {"SendCitySubdivision", VehicleArea->Text()},
      {"SendAddress", VehicleRecipientAddress->Text()},
      {"PlateNumber", WholePlate()},
      {"GetZipCode", VehicleOptionalZipCode->Text()},
      {"GetProvinces", VehicleOptionalProvincesCtiy->Text()},
      {"GetCity", VehicleOptionalCity->Text()},
      {"GetCitySubdivision", VehicleOptionalArea->Text()},
      {"GetAddress", VehicleOptionalSendAddress->Text()},
      {"DeviceToken", app ? app->FDeviceTokenString : QString()},
  };
  for (const auto& [field, text] : texts) record.SetText(QString::fromLatin1(field), text);
  record.SetInt(QStringLiteral("CheckTypeId"), CheckTypeId);
  record.SetInt(QStringLiteral("AgentTypeId"), AgentTypeId);
  record.SetInt(QStringLiteral("NoPlateTypeId"), NoPlateTypeId);
}

void ApplicantInfoViewController::WriteInspectionRecord() {
  auto record = VehicleDataObject::GetVehicleDataObject();
  WriteCommonFields(*record);
  // Frame, engine and date exist only on the inspection screen, which is the only caller.
  record->SetText(QStringLiteral("FrameNumber"), VehicleFrame->Text());
  record->SetText(QStringLiteral("EngineNumber"), VehicleEngine->Text());
  record->SetText(QStringLiteral("SafeStartTime"), VehicleInsuranceDate->Text());
  // An earlier vehicle's insurer answer must not carry over to this one.
  record->SetInt(QStringLiteral("IsInsuranceBool"), 0);
  // Resetting these means that a reply lacking a value leaves 0 or empty, not an earlier answer.
  record->SetInt(QStringLiteral("IsVehicleTaxFlagBool"), 0);
  record->SetText(QStringLiteral("Url"), QString());
}

void ApplicantInfoViewController::WriteEnvironmentalRecord() {
  auto record = VehicleEnvironmentalDataObject::GetFVehicleEnvironmentalDataObject();
  WriteCommonFields(*record);
  record->SetText(QStringLiteral("PlateColor"), VehiclePlateColor->Text());
  // The owner kind shown now is the one that counts, whatever an earlier screen left.
  record->SetFlag(QStringLiteral("IsSelectUnits"), CheckTypeId == 2);
}

void ApplicantInfoViewController::CheckInsuranceInfoFinish(const QVariantMap& reply) {
  ScreenFeedback::EndLoading();
  // Only the key's presence is tested, not its value. A reply without it shows an alert and stays
  // on this screen.
  if (!reply.contains(QStringLiteral("IsSuccess"))) {
    ScreenFeedback::Alert(QStringLiteral("提交数据失败，请重新提交！"));
    return;
  }
  auto record = VehicleDataObject::GetVehicleDataObject();
  const QVariant insurance = reply.value(QStringLiteral("IsInsurance"));
  const QVariant tax = reply.value(QStringLiteral("VehicleTaxFlag"));
  const QVariant url = reply.value(QStringLiteral("Url"));
  // Each of the three values overwrites the record only when the reply holds a non-null value;
  // otherwise the reset from WriteInspectionRecord remains.
  if (!platform::IsNull(insurance)) record->SetInt(QStringLiteral("IsInsuranceBool"), platform::IntValue(insurance));
  if (!platform::IsNull(tax)) record->SetInt(QStringLiteral("IsVehicleTaxFlagBool"), platform::IntValue(tax));
  if (!platform::IsNull(url)) record->SetText(QStringLiteral("Url"), platform::TextOf(url));
  // The photo step opens once the reply has been merged into the record.
  OpenFirstPhotoStep(QStringLiteral("InspectionIDcardViewController"));
}

void ApplicantInfoViewController::CheckInsuranceInfoError(const platform::Error& error) {
  // Ends the loading indicator, then shows the error's domain text as the alert.
  ScreenFeedback::EndLoading();
  ScreenFeedback::Alert(error.domain);
}
