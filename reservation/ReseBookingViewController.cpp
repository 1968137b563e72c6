/*
 * Builds and runs the last page of a calendar reservation: a scrolling page with the station map,
 * address, distance and hotline, a calendar area, a slot field with a drop-down list, a check-code
 * row and a submit button. viewDidLoad fills the station details from the shared ReseEditData
 * record, starts the driving-route display, requests the bookable days and draws a first check
 * code. The days reply builds the ReseCalendarView. Picking a day stores its entry in
 * FSelectDateDict and preselects its first free slot, which the slot list can change. Submitting
 * checks the code, day and slot here, then posts the applicant's record with the chosen day and
 * slot.
 */
#include "reservation/ReseBookingViewController.h"

#include <algorithm>

#include "reservation/DrivingRouteDisplay.h"
#include "reservation/ReseCalendarView.h"
#include "reservation/ReseEditData.h"
#include "reservation/ReservationPageSize.h"
#include "reservation/ReservationReply.h"
#include "reservation/StationPosition.h"
#include "shell/BusinessMessageView.h"
#include "platform/core/Settings.h"
#include "platform/core/Values.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MapView.h"
#include "platform/ui/PointAnnotation.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PhoneCall.h"
#include "shell/ScreenFeedback.h"

namespace {

// Calendar dates are turned into this text to match the Date strings of the server's day entries.
const QString kDayFormat = QStringLiteral("yyyy-MM-dd");
// The content is stacked vertically: the map at 0–150, the station info at 150–202, the calendar
// at 204 for 300, the slot block at 504, the code row at 604, and 714 in total.
constexpr int kMapHeight = 150;
constexpr int kCalendarTop = 204;
constexpr int kCalendarHeight = 300;
constexpr int kDateTop = kCalendarTop + kCalendarHeight;
constexpr int kCodeTop = kDateTop + 100;
constexpr int kContentHeight = kCodeTop + 110;
constexpr int kListMargin = 10;  // kept below an open slot list

// Labels default to 13 pt in one grey.
platform::Label* SmallLabel(const QRect& frame, QWidget* parent, double points = 13) {
  auto* label = new platform::Label(frame, parent);
  label->SetFont(platform::SystemFont(points));
  label->SetTextColor(platform::ColorWithString(QStringLiteral("#4B5866")));
  return label;
}

// Builds a white-titled, rounded blue button carrying the given tag.
platform::Button* BlueButton(const QRect& frame, const QString& title, int tag, QWidget* parent) {
  auto* button = new platform::Button(frame, parent);
  platform::SetTag(button, tag);
  button->SetTitle(title);
  button->SetTitleColor(Qt::white);
  button->SetTitleFont(platform::SystemFont(15));
  platform::SetBackgroundColor(button, platform::ColorWithString(QStringLiteral("#158AFF")));
  platform::SetCornerRadius(button, 4);
  return button;
}

// The document kind as the office numbers it.
QString PapersTypeId(const QString& kind) {
  // Matches the kind text exactly; any other kind, an empty one included, gives "1".
  if (kind == QStringLiteral("军官证")) return QStringLiteral("2");
  if (kind == QStringLiteral("护照")) return QStringLiteral("7");
  return QStringLiteral("1");
}

}  // namespace

ReseBookingViewController::ReseBookingViewController(const QString& nibName) : platform::ViewController(nibName) {}

// Closes a result panel that is still open over the main screen.
ReseBookingViewController::~ReseBookingViewController() {
  if (FMessageView) FMessageView->Dismiss();
}

// Copies the coordinate, title and subtitle into a new annotation, so later changes to the
// caller's object do not reach the page; a null argument clears it. The route display only exists
// after viewDidLoad, which then hands it the stored copy.
void ReseBookingViewController::SetPointAnnotation(const std::shared_ptr<platform::PointAnnotation>& annotation) {
  FPointAnnotation = annotation ? std::make_shared<platform::PointAnnotation>(annotation->Coordinate(), annotation->Title(),
                                                                              annotation->Subtitle())
                                : nullptr;
  if (route_) route_->SetStation(FPointAnnotation);
}

// Reads the station from the shared record on every call.
QVariantMap ReseBookingViewController::Station() const { return ReseEditData::ShareReseEditData()->FStationDict; }

// Everything is laid out on FItemView at kContentHeight inside the scroll view; the scroll extent
// is set in viewDidLoad.
void ReseBookingViewController::LoadView() {
  const QSize size = ReservationPageSize();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, platform::ColorWithString(QStringLiteral("#f2f2f2")));
  FMainScrollView = new platform::ScrollView(QRect(QPoint(0, 0), size), root);
  FItemView = new platform::View(QRect(0, 0, size.width(), kContentHeight));
  platform::AddSubview(FMainScrollView, FItemView);

  FMapView = new platform::MapView(QRect(0, 0, size.width(), kMapHeight), FItemView);
  auto* info = new platform::View(QRect(0, kMapHeight, size.width(), 52), FItemView);
  platform::SetBackgroundColor(info, Qt::white);
  FAddressLabel = SmallLabel(QRect(10, 4, size.width() - 20, 22), info);
  FDistanceLabel = SmallLabel(QRect(10, 26, 110, 22), info);
  FPhoneLabel = SmallLabel(QRect(120, 26, size.width() - 130, 22), info);
  FPhoneLabel->SetTextColor(platform::ColorWithString(QStringLiteral("#158AFF")));
  // A titleless button over the phone label's frame, so tapping the number dials.
  auto* call = new platform::Button(FPhoneLabel->geometry(), info);
  platform::SetTag(call, kCallButtonTag);
  call->AddAction([this] { CallButtonDown(); });

  FCalendarView = new platform::View(QRect(0, kCalendarTop, size.width(), kCalendarHeight), FItemView);
  platform::SetBackgroundColor(FCalendarView, Qt::white);

  FDateView = new platform::View(QRect(0, kDateTop, size.width(), 92), FItemView);
  FShowCountLabel = SmallLabel(QRect(21, 6, 278, 22), FDateView);
  FShowCountLabel->SetTextColor(platform::ColorWithString(QStringLiteral("#FF6633")));
  FSelectTimeImageView = new platform::ImageView(QRect(21, 32, 278, 36), FDateView);
  platform::SetBackgroundColor(FSelectTimeImageView, Qt::white);
  platform::SetBorder(FSelectTimeImageView, 1, platform::ColorWithString(QStringLiteral("#DCDDDD")));
  FShowSelectDataTextField = new platform::TextField(QRect(27, 32, 240, 36), FDateView);
  FShowSelectDataTextField->SetPlaceholder(QStringLiteral("请选择预约时段"));
  FShowSelectDataTextField->SetFont(platform::SystemFont(14));
  // The field only displays the chosen slot's name; taps reach the button placed over its frame.
  FShowSelectDataTextField->SetEnabled(false);
  auto* arrow = new platform::ImageView(QRect(273, 44, 16, 12), FDateView);
  arrow->SetImage(platform::Image::Named(QStringLiteral("业务办理-下拉箭头.png")));
  arrow->SetContentMode(platform::ContentMode::ScaleAspectFit);
  auto* slotButton = new platform::Button(FSelectTimeImageView->geometry(), FDateView);
  platform::SetTag(slotButton, kSlotButtonTag);
  slotButton->AddAction([this] { SelectDateButtonDwon(); });

  auto* codeCaption = SmallLabel(QRect(21, kCodeTop, 60, 36), FItemView, 15);
  codeCaption->SetText(QStringLiteral("验证码:"));
  FCodeEditTextField = new platform::TextField(QRect(80, kCodeTop, 100, 36), FItemView);
  FCodeEditTextField->SetPlaceholder(QStringLiteral("请输入验证码"));
  FCodeEditTextField->SetFont(platform::SystemFont(14));
  platform::SetBackgroundColor(FCodeEditTextField, Qt::white);
  platform::SetBorder(FCodeEditTextField, 1, platform::ColorWithString(QStringLiteral("#DCDDDD")));
  // CheckCode::Draw renders the check code into this label.
  FCheckCodeNumberLabel = new platform::Label(QRect(186, kCodeTop, 90, 36), FItemView);
  auto* newCode = new platform::Button(QRect(278, kCodeTop, 40, 36), FItemView);
  platform::SetTag(newCode, kNewCodeButtonTag);
  newCode->SetTitle(QStringLiteral("换一张"));
  newCode->SetTitleFont(platform::SystemFont(11));
  newCode->SetTitleColor(platform::ColorWithString(QStringLiteral("#158AFF")));
  newCode->AddAction([this] { CheckCodeNumberButtonDwon(); });
  BlueButton(QRect(20, kCodeTop + 52, size.width() - 40, 42), QStringLiteral("提交预约"), kSubmitButtonTag, FItemView)
      ->AddAction([this] { SubDataButtonDwon(); });
  SetView(root);
}

void ReseBookingViewController::viewDidLoad() {
  ScreenFeedback::SetTitle(QStringLiteral("选择预约时间"));
  // The scroll extent follows the item view, 714 high until a slot list opens.
  FMainScrollView->SetContentSize(QSize(FMainScrollView->width(), FItemView->height()));

  const QVariantMap station = Station();
  FAddressLabel->SetText(QStringLiteral("地址:%1").arg(platform::TextOf(station.value(QStringLiteral("Addr")))));
  // A station the server gave no position has no distance either.
  const int distance = StationPosition(station) ? platform::IntValue(station.value(QStringLiteral("Distance"))) : 0;
  FDistanceLabel->SetText(QStringLiteral("距离:%1Km").arg(distance));
  FPhoneLabel->SetText(QStringLiteral("电话:%1").arg(platform::Settings::ServiceHotline()));

  // The route display is made here; a point set before this is only stored until SetStation runs.
  route_ = std::make_unique<DrivingRouteDisplay>(FMapView);
  route_->SetStation(FPointAnnotation);
  route_->SetUp();

  // The list is placed in item-view coordinates just under the slot field. With x 21 and a field
  // at 32 + 36 inside the block at 504, it starts at y 572, is 42 narrower than the block and 180
  // high. It stays hidden until opened.
  FSelectReseDateView = new SelectReseDateView(FItemView);
  FSelectReseDateView->setDelegate(this);
  const QRect slotFrame = FSelectTimeImageView->geometry();
  FSelectReseDateView->InitWithItemFrame(QRect(slotFrame.x(), FDateView->y() + slotFrame.y() + slotFrame.height(),
                                               FDateView->width() - 2 * slotFrame.x(), 180));
  FSelectReseDateView->hide();

  // -1 marks that no slot is chosen.
  FSelectDateInteger = -1;
  // The flexible space pushes the hide-keyboard button to the right of the bar above the code
  // field's keyboard.
  auto* bar = new platform::Toolbar(QRect(0, 0, 320, 44));
  bar->AddFlexibleSpace();
  bar->AddButton(QStringLiteral("隐藏键盘"), [this] { HiddenKeyboard(); });
  FCodeEditTextField->SetInputAccessoryView(bar);
  FCodeEditTextField->SetDelegate(this);

  // The overlay stays up until the days reply or its error.
  ScreenFeedback::StartLoading(QStringLiteral("正在加载数据..."));
  auto record = ReseEditData::ShareReseEditData();
  GetBookingCount::Send({{QStringLiteral("UserName"), ReservationReply::UserName()},
                         {QStringLiteral("MachineId"), ReservationReply::MachineId()},
                         {QStringLiteral("ServiceId"), record->FBusinessIDString},
                         {QStringLiteral("CentreId"), platform::TextOf(station.value(QStringLiteral("Id")))}},
                        std::static_pointer_cast<ReseBookingViewController>(shared_from_this()));
  CheckCodeNumber();
}

void ReseBookingViewController::viewWillAppear(bool) {
  if (route_) route_->WillAppear();
}

void ReseBookingViewController::viewDidAppear(bool) {
  if (route_) route_->DidAppear();
}

// Detaches this controller as delegate of the slot list and the calendar while the page is away.
void ReseBookingViewController::viewWillDisappear(bool) {
  if (route_) route_->WillDisappear();
  if (FSelectReseDateView) FSelectReseDateView->setDelegate(nullptr);
  if (FReseCalendarView) FReseCalendarView->setDelegate(nullptr);
}

// A failed reply is shown as an alert. A missing or null Data, or a calendar area already gone,
// leaves the page without a calendar. Otherwise the calendar is built with start day 1 inside the
// white area, and only the returned days can be picked.
void ReseBookingViewController::GetBookingCountFinish(const QVariantMap& reply) {
  ScreenFeedback::EndLoading();
  if (!ScreenFeedback::Succeeded(reply)) {
    ScreenFeedback::Alert(platform::TextOf(reply.value(QStringLiteral("Message"))));
    return;
  }
  const QVariant data = reply.value(QStringLiteral("Data"));
  if (platform::IsNull(data) || !data.isValid() || !FCalendarView) return;
  FDateArray = data.toList();
  FReseCalendarView = new ReseCalendarView(1, QRect(1, 0, 318, 270), FCalendarView);
  FReseCalendarView->setDelegate(this);
  FReseCalendarView->setFCanSelectItemArray(FDateArray);
  FReseCalendarView->show();
}

void ReseBookingViewController::GetBookingCountError(const platform::Error& error) {
  ScreenFeedback::EndLoading();
  ScreenFeedback::ErrorAlert(error);
}

// The date becomes "yyyy-MM-dd", and the first day entry with that Date is kept; with none, the
// entry and the tip stay empty. With TimeData of a full slot and then a free one named B, the
// field shows B and the index is 1. The list is closed afterwards.
void ReseBookingViewController::calendar(MonthCalendarView*, const QDate& date) {
  FSelectDateInteger = -1;
  const QString day = date.toString(kDayFormat);
  FSelectDateDict.clear();
  for (const QVariant& item : FDateArray) {
    if (platform::TextOf(item.toMap().value(QStringLiteral("Date"))) == day) {
      FSelectDateDict = item.toMap();
      break;
    }
  }
  FShowCountLabel->SetText(platform::TextOf(FSelectDateDict.value(QStringLiteral("Tip"))));
  const QVariantList slotList = FSelectDateDict.value(QStringLiteral("TimeData")).toList();
  for (int i = 0; i < slotList.size(); ++i) {
    const QVariantMap slot = slotList[i].toMap();
    if (!platform::BoolValue(slot.value(QStringLiteral("Full")))) {
      FShowSelectDataTextField->SetText(platform::TextOf(slot.value(QStringLiteral("Name"))));
      FSelectDateInteger = i;
      break;
    }
  }
  HideSlotList();
}

// Nothing happens before a day is picked; a second tap closes an open list.
void ReseBookingViewController::SelectDateButtonDwon() {
  if (FSelectDateDict.isEmpty()) return;
  if (!FSelectReseDateView->isHidden()) {
    HideSlotList();
    return;
  }
  // The keyboard goes away first, so the scroll view is back at y 0 before anything is measured.
  PutKeyboardAway();
  FSelectReseDateView->setFDateArray(FSelectDateDict.value(QStringLiteral("TimeData")).toList());
  // Every slot of the day shows at once: the list takes the height of its rows, as much as the
  // page can show under the slot field, and the page grows and scrolls to hold field and list.
  const QRect field = FSelectTimeImageView->geometry().translated(FDateView->pos());
  // A 480-high page with a 36-high field leaves the list at most 480 − 36 − 10 = 434.
  FSelectReseDateView->FitRows(FMainScrollView->height() - field.height() - kListMargin);
  FSelectReseDateView->TableViewLoadDate();
  FSelectReseDateView->show();
  FSelectReseDateView->raise();
  FitContentToSlotList();
  FMainScrollView->ScrollRectToVisible(QRect(field.topLeft(), QPoint(field.right(), FSelectReseDateView->geometry().bottom() + kListMargin)),
                                       false);
}

// Closing the list also gives the page back its normal height.
void ReseBookingViewController::HideSlotList() {
  if (!FSelectReseDateView) return;
  FSelectReseDateView->hide();
  FitContentToSlotList();
}

// QRect bottom is inclusive, hence + 1. A list at 572 that is 180 high ends at 751, so the content
// becomes 762 instead of 714. Once the list is hidden it returns to 714. The offset is clamped to
// the new height minus the page: with a 480 page, an offset of 282 is pulled back to 234.
void ReseBookingViewController::FitContentToSlotList() {
  if (!FItemView || !FMainScrollView) return;
  int height = kContentHeight;
  if (FSelectReseDateView && !FSelectReseDateView->isHidden())
    height = std::max(height, FSelectReseDateView->geometry().bottom() + 1 + kListMargin);
  FItemView->resize(FItemView->width(), height);
  FMainScrollView->SetContentSize(QSize(FMainScrollView->width(), height));
  const int lowest = std::max(0, height - FMainScrollView->height());
  if (FMainScrollView->ContentOffset().y() > lowest) FMainScrollView->SetContentOffset(QPoint(0, lowest));
}

// A slot chosen from the list replaces the preselected one and closes the list.
void ReseBookingViewController::SelectTypeTableViewTypeWithID(int index) {
  const QVariantMap slot = FSelectDateDict.value(QStringLiteral("TimeData")).toList().value(index).toMap();
  FShowSelectDataTextField->SetText(platform::TextOf(slot.value(QStringLiteral("Name"))));
  FSelectDateInteger = index;
  HideSlotList();
}

// Draws a new code into the label from random_ and keeps its text for comparison.
void ReseBookingViewController::CheckCodeNumber() { FCode = CheckCode::Draw(FCheckCodeNumberLabel, random_); }

void ReseBookingViewController::CallButtonDown() { PhoneCall::Dial(platform::Settings::ServiceHotline()); }

// Slides the whole scroll view up 250 over 0.3 s so the code row near the bottom stays above the
// keyboard; PutKeyboardAway slides it back.
void ReseBookingViewController::DidBeginEditing(platform::TextField*) {
  const QSize size = View()->size();
  platform::Animation::Animate(0.3, [this, size] { FMainScrollView->setGeometry(0, -250, size.width(), size.height()); });
}

// Hiding the keyboard also closes the slot list.
void ReseBookingViewController::HiddenKeyboard() {
  PutKeyboardAway();
  HideSlotList();
}

void ReseBookingViewController::PutKeyboardAway() {
  platform::EndEditing(View());
  const QSize size = View()->size();
  platform::Animation::Animate(0.3, [this, size] { FMainScrollView->setGeometry(0, 0, size.width(), size.height()); });
}

// The checks run in order, and only the first failure is shown. The code match ignores case, so a
// code "aB3k" typed as "AB3K" passes.
void ReseBookingViewController::SubDataButtonDwon() {
  HiddenKeyboard();
  const QString typed = FCodeEditTextField->Text();
  QString refusal;
  if (typed.isEmpty()) {
    refusal = QStringLiteral("请输入验证码");
  } else if (FCode.toUpper() != typed.toUpper()) {
    refusal = QStringLiteral("您输入的验证码有误");
  } else if (FSelectDateDict.isEmpty()) {
    refusal = QStringLiteral("请选择预约的日期");
  } else if (FSelectDateInteger < 0) {
    refusal = QStringLiteral("请选择预约的时间段");
  }
  if (!refusal.isEmpty()) {
    ScreenFeedback::Alert(refusal);
    return;
  }
  // A fresh code is drawn before sending, so the next submit needs the new code.
  CheckCodeNumber();
  ScreenFeedback::StartLoading(QStringLiteral("正在加载数据..."));
  auto record = ReseEditData::ShareReseEditData();
  // The chosen slot is sent by its Value, not by the Name shown in the field.
  const QVariantMap slot = FSelectDateDict.value(QStringLiteral("TimeData")).toList().value(FSelectDateInteger).toMap();
  PostBookingData::Send({{QStringLiteral("UserName"), ReservationReply::UserName()},
                         {QStringLiteral("MachineId"), ReservationReply::MachineId()},
                         {QStringLiteral("CustomerName"), record->FNameString},
                         {QStringLiteral("PapersTypeId"), PapersTypeId(record->FIDTypeString)},
                         {QStringLiteral("NationalId"), record->FIDString},
                         {QStringLiteral("TelNo"), record->FTelString},
                         {QStringLiteral("IdPlaces"), record->FIsIdPlacesBool ? QStringLiteral("1") : QStringLiteral("0")},
                         {QStringLiteral("ResidenceNumber"), record->FResiIDString},
                         {QStringLiteral("LicensingCentreId"), platform::TextOf(record->FStationDict.value(QStringLiteral("Id")))},
                         {QStringLiteral("ServiceTypeId"), record->FBusinessIDString},
                         {QStringLiteral("DateBooked"), platform::TextOf(FSelectDateDict.value(QStringLiteral("Date")))},
                         {QStringLiteral("TimeSlot"), platform::TextOf(slot.value(QStringLiteral("Value")))}},
                        std::static_pointer_cast<ReseBookingViewController>(shared_from_this()));
}

// The result panel appears either way; success decides its title and whether OK goes home.
void ReseBookingViewController::PostBookingDataFinish(const QVariantMap& reply) {
  ScreenFeedback::EndLoading();
  ShowMessage(platform::TextOf(reply.value(QStringLiteral("Message"))), ScreenFeedback::Succeeded(reply));
}

// Stops the loading overlay and shows the error's text in an alert.
void ReseBookingViewController::PostBookingDataError(const platform::Error& error) {
  ScreenFeedback::EndLoading();
  ScreenFeedback::Alert(error.Text());
}

// The OK action captures the panel through a QPointer and the main controller weakly, not this
// page. It still works after BackRootView has taken the page away. Without a main controller no
// panel is shown.
void ReseBookingViewController::ShowMessage(const QString& text, bool booked) {
  auto main = AppDelegate::SharedMainViewController();
  if (!main) return;
  FMessageView = BusinessMessageView::Show(text, main->View());
  FMessageView->TitleLabel()->SetText(booked ? QStringLiteral("预约成功") : QStringLiteral("提示"));
  QPointer<BusinessMessageView> panel = FMessageView;
  std::weak_ptr<MainViewController> weakMain = main;
  FMessageView->OkButton()->AddAction([panel, booked, weakMain] {
    if (panel) panel->Dismiss();
    // Home again: the applicant form goes, and the reservation record with it.
    if (auto home = weakMain.lock(); home && booked) home->BackRootView(true);
  });
}
