/*
 * Runs the page where a citizen books a slot at one service station: it shows the station on a map
 * with its address, distance and the hotline, asks for the slots of tomorrow and the day after,
 * and submits the chosen one. SetBusinessID, and optionally SetPointAnnotation, fill the station
 * and applicant maps that viewDidLoad and the submission read. The slots reply fills two lists and
 * fixes FSlotsDay, the day that booking dates count from. The selection is a day type (1 for
 * tomorrow, else the day after) and an index into that day's list, -1 for none. An accepted
 * submission stores a local record, shows a success panel, schedules a reminder and adds an unread
 * message.
 */
#include "reservation/BookingOfficesViewController.h"

#include <QTime>

#include "reservation/DrivingRouteDisplay.h"
#include "reservation/ReservationPageSize.h"
#include "reservation/ReservationReply.h"
#include "reservation/ReservationSettings.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/Values.h"
#include "platform/services/LocalNotifications.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/MapView.h"
#include "platform/ui/ModalKeys.h"
#include "platform/ui/PointAnnotation.h"
#include "platform/ui/ShadedPanel.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PhoneCall.h"
#include "shell/PublicFunction.h"
#include "shell/ResourceList.h"
#include "store/NewPushMessageTableObject.h"
#include "store/ReservationInformationTableObject.h"

namespace {

// Height of the map strip at the top; the first info row starts 8 below it.
constexpr int kMapHeight = 190;
// Width of the success panel; its two buttons and its text are laid out from it.
constexpr int kSuccessWidth = 280;

QString Key(const char* key) { return QString::fromLatin1(key); }
QColor Colour(const char* text) { return PublicFunction::GetColorWithString(QString::fromLatin1(text)); }

// A 14-point dark label; callers that need another size set the font again afterwards.
platform::Label* InfoLabel(const QRect& frame, QWidget* parent) {
  auto* label = new platform::Label(frame, parent);
  label->SetFont(platform::SystemFont(14));
  label->SetTextColor(Colour("#3e3a39"));
  return label;
}

// White 16-point title on orange with rounded corners; callers change the font (13 for the call
// button, 18 for submit) or the background (grey for 返回首页) after it is made.
platform::Button* OrangeButton(const QRect& frame, const QString& title, QWidget* parent) {
  auto* button = new platform::Button(frame, parent);
  platform::SetBackgroundColor(button, Colour("#fe5000"));
  platform::SetCornerRadius(button, 4);
  button->SetTitle(title);
  button->SetTitleColor(Qt::white);
  button->SetTitleFont(platform::SystemFont(16));
  return button;
}

// A Qt weekday number (1 Monday to 7 Sunday) with which of the two days' slots stay when the slots
// are read on that day.
struct WeekdayRow {
  int dayOfWeek;
  BookingOfficesViewController::WeekdayRule rule;
};
// Tomorrow or the day after falling on a Saturday or a Sunday has no slots.
const WeekdayRow kWeekdayTable[] = {
    {Qt::Thursday, {true, false}},
    {Qt::Friday, {false, false}},
    {Qt::Saturday, {false, true}},
};

// However many reminders the citizen keeps, and however many "&" the office puts in a text, each
// text of a reminder is one the kept list holds in any number and still reads: a character is
// written in at most 5 bytes, and the body is four texts in its own words (under 300 bytes).
static_assert(4 * 5 * BookingOfficesViewController::kReminderTextLength + 1024 <= platform::kPlistTextBytesReadInAnyNumber);

// Each text that goes into a reminder passes through here, cut with platform::LeftWhole at
// kReminderTextLength, the length the static_assert above is sized by.
QString ReminderText(const QString& text) {
  return platform::LeftWhole(text, BookingOfficesViewController::kReminderTextLength);
}

// Takes the record by value and cuts only its string values; numbers such as IsRead 0 or
// BusinessID pass unchanged.
QVariantMap ReminderUserInfo(QVariantMap record) {
  for (QVariant& value : record) {
    if (value.typeId() == QMetaType::QString) value = ReminderText(value.toString());
  }
  return record;
}

// "hh" of the message time is the 12-hour clock without a morning or afternoon mark.
QString TwelveHourTime(const QTime& time) {
  // Hour 0 and hour 12 both give 12, and 13 gives 1, so 13:05 reads "01:05" and 00:40 reads
  // "12:40".
  const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
  return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(time.minute(), 2, 10, QLatin1Char('0'));
}

}  // namespace

// Days absent from the table keep both lists. Thursday gives {true, false}, since the day after is
// Saturday. Saturday gives {false, true}, since tomorrow is Sunday. Sunday falls through to {true,
// true}, since Monday and Tuesday both have slots.
BookingOfficesViewController::WeekdayRule BookingOfficesViewController::KeptDays(int dayOfWeek) {
  for (const WeekdayRow& row : kWeekdayTable) {
    if (row.dayOfWeek == dayOfWeek) return row.rule;
  }
  return {true, true};
}

// Reads the start of a slot text such as "09:00-10:00" as 09:00 on `day`. A text without '-' is
// read whole, and a one-digit hour is tried with "H:mm". An invalid day, or a start neither format
// reads, gives nullopt.
std::optional<QDateTime> BookingOfficesViewController::SlotStart(const QDate& day, const QString& bookTime) {
  const QString start = bookTime.section(QLatin1Char('-'), 0, 0).trimmed();
  QTime time = QTime::fromString(start, QStringLiteral("HH:mm"));
  if (!time.isValid()) time = QTime::fromString(start, QStringLiteral("H:mm"));
  if (!day.isValid() || !time.isValid()) return std::nullopt;
  return QDateTime(day, time);
}

// Category "1" looks in the 驾驶证业务 list of the BusinessList resource, and any other value in the
// 机动车业务 list. It returns the name of the first entry whose id text equals `service`, or an empty
// string when none does.
QString BookingOfficesViewController::BusinessName(const QString& category, const QString& service) {
  const QString list = category == QLatin1String("1") ? QStringLiteral("驾驶证业务") : QStringLiteral("机动车业务");
  for (const QVariant& item : ResourceList::Dictionary(QStringLiteral("BusinessList")).value(list).toList()) {
    const QVariantMap entry = item.toMap();
    if (platform::TextOf(entry.value(Key("id"))) == service) return platform::TextOf(entry.value(Key("name")));
  }
  return QString();
}

BookingOfficesViewController::BookingOfficesViewController(const QString& nibName) : platform::ViewController(nibName) {}

// The chooser, the success panel and the shade are placed on the main view by ShowPanel, not under
// this page's root, so they are taken off here or they would stay on screen after the page goes.
BookingOfficesViewController::~BookingOfficesViewController() {
  if (FChooser) platform::RemoveFromSuperview(FChooser);
  if (FBookingOfficesSuccessView) platform::RemoveFromSuperview(FBookingOfficesSuccessView);
  if (FShadowLayerView) platform::RemoveFromSuperview(FShadowLayerView);
}

// Call before viewDidLoad: that method reads the station, and the booking body and success steps
// read all four values.
void BookingOfficesViewController::SetBusinessID(const QString& category, const QString& service,
                                                 const QVariantMap& station, const QVariantMap& userInformation) {
  FMajorTypesBusinessString = category;
  FBusinessIDString = service;
  FServiceStationDict = station;
  FUserInformationDict = userInformation;
}

// The page keeps its own annotation built from the given one's coordinate, title and subtitle.
// Before viewDidLoad there is no display, so it is only stored and viewDidLoad hands it over;
// after that the display gets it at once.
void BookingOfficesViewController::SetPointAnnotation(const std::shared_ptr<platform::PointAnnotation>& annotation) {
  if (!annotation) return;
  FPointAnnotation = std::make_shared<platform::PointAnnotation>(annotation->Coordinate(), annotation->Title(),
                                                                 annotation->Subtitle());
  if (display_) display_->SetStation(FPointAnnotation);
}

// Laid out top-down with a running y: map 0–190, address at 198, the distance, phone and call row
// at 222, the slot row at 256, and submit at 316.
void BookingOfficesViewController::LoadView() {
  const QSize size = ReservationPageSize();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, Colour("#f2f2f2"));
  FMapView = new platform::MapView(QRect(0, 0, size.width(), kMapHeight), root);
  int y = kMapHeight + 8;
  FAddressLabel = InfoLabel(QRect(12, y, size.width() - 24, 22), root);
  y += 24;
  FDistanceLabel = InfoLabel(QRect(12, y, 110, 24), root);
  FPhoneLabel = InfoLabel(QRect(122, y, size.width() - 122 - 70, 24), root);
  auto* call = OrangeButton(QRect(size.width() - 66, y, 54, 24), QStringLiteral("拨打"), root);
  call->SetTitleFont(platform::SystemFont(13));
  call->AddAction([this] { CallButtonDown(); });
  y += 34;

  auto* slotRow = new platform::View(QRect(12, y, size.width() - 24, 40), root);
  platform::SetBackgroundColor(slotRow, Qt::white);
  platform::SetBorder(slotRow, 1, Colour("#d8d8d8"));
  platform::SetCornerRadius(slotRow, 3);
  // The date and time labels are children of root drawn over slotRow at the same y, so their x is
  // in root coordinates (22 and 92), not inside the row.
  FDateLabel = InfoLabel(QRect(22, y, 70, 40), root);
  FDateLabel->SetFont(platform::SystemFont(16));
  FTimeLabel = InfoLabel(QRect(92, y, 140, 40), root);
  FTimeLabel->SetFont(platform::SystemFont(16));
  // Made after the labels, the button covers the whole row above them, so any tap on the row opens
  // the chooser; its title sits at the right, 12 in from the edge.
  auto* choose = new platform::Button(QRect(12, y, size.width() - 24, 40), root);
  choose->SetTitle(QStringLiteral("选择时间 ›"));
  choose->SetTitleColor(Colour("#3CA3F7"));
  choose->SetTitleFont(platform::SystemFont(14));
  choose->SetContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
  choose->setContentsMargins(0, 0, 12, 0);
  choose->AddAction([this] { SelectTimesButtonDown(); });
  y += 60;

  auto* submit = OrangeButton(QRect(20, y, size.width() - 40, 42), QStringLiteral("提交预约"), root);
  submit->SetTitleFont(platform::SystemFont(18));
  submit->AddAction([this] { SubimtButtonDown(); });
  SetView(root);
}

// Starts on tomorrow with no slot chosen. The loading message begun here is ended by
// GetBookingOfficesTimesFinish or GetBookingOfficesTimesError. The request holds a shared pointer
// to this page, so the page must be owned by a shared_ptr.
void BookingOfficesViewController::viewDidLoad() {
  FSelectDaysTypeInteger = 1;
  FSelectDaysIDInteger = -1;
  auto main = AppDelegate::SharedMainViewController();
  if (main) main->SetMiddleLabelText(platform::TextOf(FServiceStationDict.value(Key("Name"))));
  FAddressLabel->SetText(QStringLiteral("地址:%1").arg(platform::TextOf(FServiceStationDict.value(Key("Address")))));
  FDistanceLabel->SetText(QStringLiteral("距离:%1Km").arg(platform::IntValue(FServiceStationDict.value(Key("Distance")))));
  FPhoneLabel->SetText(QStringLiteral("电话:%1").arg(platform::Settings::ServiceHotline()));
  FDateLabel->SetText(QStringLiteral("日期"));
  FTimeLabel->SetText(QStringLiteral("时间段"));

  ReservationReply::Begin(QStringLiteral("正在加载数据..."));
  GetBookingOfficesTimes::Send({{Key("centreId"), platform::TextOf(FServiceStationDict.value(Key("CentreId")))},
                                {Key("serviceTypeId"), FBusinessIDString}},
                               std::static_pointer_cast<BookingOfficesViewController>(shared_from_this()));

  // A page given no annotation still hands the display an empty one.
  if (!FPointAnnotation) FPointAnnotation = std::make_shared<platform::PointAnnotation>();
  // The display exists only from here on; the appearance methods below do nothing while it is
  // null.
  display_ = std::make_unique<DrivingRouteDisplay>(FMapView);
  display_->SetStation(FPointAnnotation);
  display_->SetUp();
}

void BookingOfficesViewController::viewWillAppear(bool) {
  if (display_) display_->WillAppear();
}

void BookingOfficesViewController::viewDidAppear(bool) {
  if (display_) display_->DidAppear();
}

void BookingOfficesViewController::viewWillDisappear(bool) {
  if (display_) display_->WillDisappear();
}

// Each entry whose BookDay reads 1 is a slot for tomorrow; every other entry, including one with
// no BookDay, is a slot for the day after. Both lists are cleared first, so a second reply
// replaces the first.
void BookingOfficesViewController::GetBookingOfficesTimesFinish(const QVariantMap& reply) {
  ReservationReply::End();
  FTomorrowBookingOfficesTimesArray.clear();
  FDayAfterTomorrowBookingOfficesTimesArray.clear();
  for (const QVariant& item : reply.value(Key("TimeCodes")).toList()) {
    if (platform::IntValue(item.toMap().value(Key("BookDay"))) == 1) {
      FTomorrowBookingOfficesTimesArray.append(item);
    } else {
      FDayAfterTomorrowBookingOfficesTimesArray.append(item);
    }
  }
  // Dates count from the day the slots were read, not from when submit is pressed: slots read late
  // on a Monday and booked just after midnight still book Tuesday for type 1.
  FSlotsDay = platform::Clock::Now().date();
  const WeekdayRule kept = KeptDays(FSlotsDay.dayOfWeek());
  if (!kept.keepTomorrow) FTomorrowBookingOfficesTimesArray.clear();
  if (!kept.keepDayAfter) FDayAfterTomorrowBookingOfficesTimesArray.clear();
}

// The lists stay as they were, but FSlotsDay is still set, so BookedDay becomes valid.
void BookingOfficesViewController::GetBookingOfficesTimesError(const platform::Error&) {
  ReservationReply::End();
  FSlotsDay = platform::Clock::Now().date();
}

// Invalid until a slots reply or error has arrived, which makes SubimtButtonDown refuse before
// then. Slots read on a Monday with day type 2 give Wednesday.
QDate BookingOfficesViewController::BookedDay() const {
  return FSlotsDay.isValid() ? FSlotsDay.addDays(FSelectDaysTypeInteger) : QDate();
}

// Shades the main view in grey (85, 85, 85) and puts the panel on it at `at`, keeping the shade in
// FShadowLayerView. Without a main view nothing is shown and FShadowLayerView keeps its old value.
QWidget* BookingOfficesViewController::ShowPanel(QWidget* panel, std::optional<QPoint> at) {
  auto main = AppDelegate::SharedMainViewController();
  if (!main) return nullptr;
  FShadowLayerView = platform::ShowOverShade(main->View(), panel, QColor(85, 85, 85), at);
  return FShadowLayerView;
}

// FChooser stops a second chooser while one is open. dateBottom is 297 (slot row at 256, 40 high,
// plus 1): the chooser fills the page below that line and sits that far under the navigation bar,
// opening on the current selection.
void BookingOfficesViewController::SelectTimesButtonDown() {
  auto main = AppDelegate::SharedMainViewController();
  if (!main || FChooser) return;
  const int dateBottom = FDateLabel->y() + FDateLabel->height() + 1;
  auto* chooser = new SelectBookingOfficesTimeView(QSize(main->View()->width(), View()->height() - dateBottom));
  chooser->SetDelegate(this);
  chooser->SetTimesData(FTomorrowBookingOfficesTimesArray, FDayAfterTomorrowBookingOfficesTimesArray, FSelectDaysTypeInteger,
                        FSelectDaysIDInteger);
  ShowPanel(chooser, QPoint(0, main->FNavigationView()->height() + dateBottom));
  FChooser = chooser;
}

// QList::value gives an empty map for an index out of range, so with no slot (-1) every field,
// BookTime included, reads empty.
QVariantMap BookingOfficesViewController::ChosenSlot() const {
  const QVariantList& day = FSelectDaysTypeInteger == 1 ? FTomorrowBookingOfficesTimesArray : FDayAfterTomorrowBookingOfficesTimesArray;
  return day.value(FSelectDaysIDInteger).toMap();
}

// Closing removes the shade that holds the chooser and clears FChooser, so the button can open a
// new one. An index of -1 resets both labels and leaves the day type as given.
void BookingOfficesViewController::SelectItemWithDaysType(int daysType, int daysId, bool isCloseView) {
  if (isCloseView) {
    if (FShadowLayerView) platform::RemoveFromSuperview(FShadowLayerView);
    FChooser = nullptr;
  }
  FSelectDaysTypeInteger = daysType;
  FSelectDaysIDInteger = daysId;
  if (daysId == -1) {
    FDateLabel->SetText(QStringLiteral("日期"));
    FTimeLabel->SetText(QStringLiteral("时间"));
    return;
  }
  // 明天 for day type 1, 后天 for any other type, matching which list ChosenSlot reads.
  FDateLabel->SetText(daysType == 1 ? QStringLiteral("明天") : QStringLiteral("后天"));
  FTimeLabel->SetText(platform::TextOf(ChosenSlot().value(Key("BookTime"))));
}

// The request body for the server. Plate fields missing from the applicant map are sent as empty
// strings, whereas the local record uses "00". DateBooked is the booked day at midnight,
// "yyyy-MM-ddT00:00:00". Machineld is empty when there is no app delegate.
QVariantMap BookingOfficesViewController::BookingBody() const {
  auto applicant = [this](const char* key) { return FUserInformationDict.value(Key(key)); };
  auto app = AppDelegate::Shared();
  return {{Key("VersionType"), QStringLiteral("2")},
          {Key("CustomerName"), applicant("Name")},
          {Key("NationalId"), applicant("ID")},
          {Key("TelNo"), applicant("Phone")},
          {Key("PlateNo"), FUserInformationDict.contains(Key("PlateNum")) ? applicant("PlateNum") : QVariant(QString())},
          {Key("Email"), ReservationSettings::BookingEmail()},
          {Key("NoPlateTypeId"), FUserInformationDict.contains(Key("PlateTypes")) ? applicant("PlateTypes") : QVariant(QString())},
          {Key("LicensingCentreId"), FServiceStationDict.value(Key("CentreId"))},
          {Key("LicensingCentre"), QString()},
          {Key("DateBooked"), QStringLiteral("%1T00:00:00").arg(BookedDay().toString(QStringLiteral("yyyy-MM-dd")))},
          {Key("TimeSlot"), ChosenSlot().value(Key("BookTime"))},
          {Key("Machineld"), app ? app->FDeviceTokenString : QString()},
          {Key("ServiceTypeId"), FBusinessIDString},
          {Key("UserName"), ReservationReply::UserName()}};
}

// Needs both a chosen slot and a slots reply, since BookedDay stays invalid until one arrives. The
// submitting message begun here is ended on error by SubmitReservationInformationError.
void BookingOfficesViewController::SubimtButtonDown() {
  if (FSelectDaysIDInteger == -1 || !BookedDay().isValid()) {
    ReservationReply::Alert(QStringLiteral("请选择预约的时间"));
    return;
  }
  ReservationReply::Begin(QStringLiteral("正在提交数据..."));
  SubmitReservationInformation::Send(BookingBody(), std::static_pointer_cast<BookingOfficesViewController>(shared_from_this()));
}

// The alert uses the error's domain as its title and the error's text as its message.
void BookingOfficesViewController::SubmitReservationInformationError(const platform::Error& error) {
  ReservationReply::End();
  (new platform::AlertView(error.domain, error.Text(), nullptr, {QStringLiteral("确定")}))->Show();
}

// A reply that ReservationReply::Accepted turns down ends here, with no record, panel or reminder.
void BookingOfficesViewController::SubmitReservationInformationFinish(const QVariantMap& reply) {
  if (!ReservationReply::Accepted(reply)) return;
  RunSuccessSteps();
}

// Steps run in this order: the local record, the success panel, the reminder, the unread message,
// then the badge. Missing plate fields are "00" in the record. The ids are stored as numbers
// through IntValue.
void BookingOfficesViewController::RunSuccessSteps() {
  const QDate day = BookedDay();
  const QString dateText = day.toString(QStringLiteral("yyyy年MM月dd日"));
  const QString bookTime = platform::TextOf(ChosenSlot().value(Key("BookTime")));
  auto applicantOr00 = [this](const char* key) {
    return FUserInformationDict.contains(Key(key)) ? platform::TextOf(FUserInformationDict.value(Key(key))) : QStringLiteral("00");
  };
  const QVariantMap record{{Key("UserName"), platform::TextOf(FUserInformationDict.value(Key("Name")))},
                           {Key("IDCard"), platform::TextOf(FUserInformationDict.value(Key("ID")))},
                           {Key("phoneNumber"), platform::TextOf(FUserInformationDict.value(Key("Phone")))},
                           {Key("LicenseNumber"), applicantOr00("PlateNum")},
                           {Key("PlateType"), applicantOr00("PlateTypes")},
                           {Key("ReservationTime"), bookTime},
                           {Key("ReservationDate"), dateText},
                           {Key("MachineId"), ReservationReply::MachineId()},
                           {Key("Mailbox"), ReservationSettings::BookingEmail()},
                           {Key("MajorTypesBusiness"), platform::IntValue(FMajorTypesBusinessString)},
                           {Key("BusinessID"), platform::IntValue(FBusinessIDString)},
                           {Key("SiteID"), platform::IntValue(FServiceStationDict.value(Key("CentreId")))},
                           {Key("IsRead"), 0}};
  // 1. The local record; a failure here is not the user's concern.
  ReservationInformationTableObject::CreateReservationInformationTable();
  ReservationInformationTableObject::InsertIntoReservationInformationTable(record);

  // The panel needs the main view, but the reminder and the message below are made even when there
  // is none.
  auto main = AppDelegate::SharedMainViewController();
  const QString station = platform::TextOf(FServiceStationDict.value(Key("Name")));
  const QString business = BusinessName(FMajorTypesBusinessString, FBusinessIDString);
  // 2, 3, 5. Shade and panel with text A.
  if (main) {
    // Starts 10 high; it is resized once the wrapped text's height is known.
    auto* panel = new platform::View(QRect(0, 0, kSuccessWidth, 10));
    platform::SetBackgroundColor(panel, Qt::white);
    platform::SetCornerRadius(panel, 6);
    auto* title = new platform::Label(QRect(0, 14, kSuccessWidth, 26), panel);
    // Tags 1 to 4 mark the title, the text, 确定 and 返回首页.
    platform::SetTag(title, 1);
    title->SetFont(platform::SystemFont(18));
    title->SetTextColor(Colour("#2ea84f"));
    title->SetTextAlignment(Qt::AlignCenter);
    title->SetText(QStringLiteral("预约成功"));
    auto* text = new platform::Label(QRect(16, 50, kSuccessWidth - 32, 20), panel);
    platform::SetTag(text, 2);
    text->SetFont(platform::SystemFont(15));
    text->SetTextColor(Colour("#3e3a39"));
    text->SetNumberOfLines(0);
    text->SetText(QStringLiteral("您已经成功预约%1%2业务，办事时间为：%3%4，您可以在个人中心查询。").arg(station, business, dateText, bookTime));
    // With unlimited lines the label grows to fit its wrapped text, and buttonY follows it. Each
    // button is (280 − 48) / 2 = 116 wide, placed at x 16 and x 148, with 16 between them.
    text->SizeToFit();
    const int buttonY = text->y() + text->height() + 16;
    const int buttonWidth = (kSuccessWidth - 48) / 2;
    auto* ok = OrangeButton(QRect(16, buttonY, buttonWidth, 36), QStringLiteral("确定"), panel);
    platform::SetTag(ok, 3);
    auto* home = OrangeButton(QRect(kSuccessWidth - 16 - buttonWidth, buttonY, buttonWidth, 36), QStringLiteral("返回首页"), panel);
    platform::SetTag(home, 4);
    platform::SetBackgroundColor(home, Colour("#9a9a9a"));
    for (platform::Button* button : {ok, home}) button->AddAction([this] { CloseBookingOfficesSuccessView(); });
    // The panel's height is buttonY + 52: the 36-high buttons plus a 16 margin below them.
    panel->resize(kSuccessWidth, buttonY + 36 + 16);
    // Both buttons end it the same way: the keys start on 确定, and Escape answers as it.
    platform::ModalKeys::Hold(panel, {ok, home}, ok);
    ShowPanel(panel);
    // Kept so that both the destructor and CloseBookingOfficesSuccessView can take it off again.
    FBookingOfficesSuccessView = panel;
  }

  // 6. The reminder with text B.
  const QString bodyB = QStringLiteral("您已经成功预约%1%2业务，办事时间为：%3%4，请按预约时间办理， 逾期作废。")
                            .arg(ReminderText(station), ReminderText(business), dateText, ReminderText(bookTime)) +
                        QStringLiteral("\n——注意!! 若因故不能到达，请致电%1取消预约，累计 3次预约不来该手机将被列入黑名单，一年内不能使用预约功能。")
                            .arg(ReminderText(platform::Settings::ServiceHotline()));
  // The date text has a fixed format and is not cut; the other parts are cut with ReminderText.
  // The record goes with the reminder as its user info.
  PushMessageWithMessage(bodyB, day, bookTime, record);

  // 7. The "预约" message with text C, and the badge.
  const QString createTime =
      day.toString(QStringLiteral("yyyy-MM-dd ")) + TwelveHourTime(platform::Clock::Now().time());
  // CreateTime joins the booked day's date with the current time on the 12-hour clock: submitted
  // at 14:07 for a slot the day after, it reads that day's date followed by 02:07.
  NewPushMessageTableObject::CreateNewPushMessageTable();
  NewPushMessageTableObject::InsertIntoNewPushMessageTable(
      {{Key("AccountNumber"), ReservationReply::UserName()},
       {Key("Title"), QStringLiteral("预约")},
       {Key("Content"), QStringLiteral("您已经成功预约%1%2业务，办事时间为\r\n%3%4").arg(station, business, dateText, bookTime)},
       {Key("CreateTime"), createTime},
       {Key("IsRead"), 0}});
  // Set after the message row is inserted.
  if (main) main->SetUnreadBadge();
}

// With no readable slot start there is no reminder, only a log line. Otherwise the reminder fires
// kReminderLeadSeconds before the slot starts: from 15:00 on a Monday to a 09:00 slot on Tuesday
// is 64,800 seconds, less the lead.
void BookingOfficesViewController::PushMessageWithMessage(const QString& body, const QDate& day, const QString& bookTime,
                                                          const QVariantMap& record) {
  const auto start = SlotStart(day, bookTime);
  if (!start) {
    platform::Log(QStringLiteral("no reminder: the slot \"%1\" has no readable start").arg(bookTime));
    return;
  }
  const double interval = platform::Clock::Now().msecsTo(*start) / 1000.0 - kReminderLeadSeconds;
  PushMessage(body, interval, record);
}

// `interval` is in seconds from now and is turned back into milliseconds for the fire time. Each
// reminder sets the badge to 1 and uses the default sound.
void BookingOfficesViewController::PushMessage(const QString& body, double interval, const QVariantMap& record) {
  platform::LocalNotification reminder;
  reminder.fireDate = platform::Clock::Now().addMSecs(static_cast<qint64>(interval * 1000));
  reminder.alertBody = body;
  reminder.applicationIconBadgeNumber = 1;
  reminder.soundName = QStringLiteral("default");
  reminder.userInfo = ReminderUserInfo(record);
  platform::LocalNotifications::Instance().Schedule(reminder);
}

// The panel and the shade are removed before BackRootView, while `self` still holds the page.
void BookingOfficesViewController::CloseBookingOfficesSuccessView() {
  auto self = shared_from_this();  // going home releases this page
  if (FBookingOfficesSuccessView) platform::RemoveFromSuperview(FBookingOfficesSuccessView);
  if (FShadowLayerView) platform::RemoveFromSuperview(FShadowLayerView);
  if (auto main = AppDelegate::SharedMainViewController()) main->BackRootView(true);
}

// Dials the same hotline that the phone label shows.
void BookingOfficesViewController::CallButtonDown() { PhoneCall::Dial(platform::Settings::ServiceHotline()); }
