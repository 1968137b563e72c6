/*
 * Exercises the office booking page: the rules that withhold weekend slots for tomorrow and the
 * day after, the slot chooser driven by taps and by keys, the route map, the hotline button, the
 * booking request body, server refusals and errors, and the reminder a booking schedules. The
 * fixture moves the virtual clock to Start() before the main screen starts, overrides the slots
 * endpoint with chosen time codes, and pushes a BookingOfficesViewController set up with a
 * category, service, station and applicant. Each test then drives the page or its chooser and
 * reads back labels, alerts, stored records, pending notifications and posted JSON. Subclasses
 * change only Start(), so the weekday of the start decides which day lists the page keeps.
 */
#include <gtest/gtest.h>

#include "reservation/BookingOfficesViewController.h"
#include "reservation/SelectBookingOfficesTimeView.h"
#include "platform/core/Values.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Settings.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/DirectRoutePlanner.h"
#include "platform/services/RecordingLocation.h"
#include "platform/services/RecordingRoutePlanner.h"
#include "platform/services/RecordingSystem.h"
#include "platform/ui/AnnotationView.h"
#include "platform/ui/BadgeView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/MapView.h"
#include "platform/ui/PointAnnotation.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "store/NewPushMessageTableObject.h"
#include "store/ReservationInformationTableObject.h"
#include "tests/support/DropDownList.h"
#include "tests/support/KeptFiles.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/WindowTaps.h"

using testing_support::FindViews;
using testing_support::RunUntil;

namespace {

// Station handed to the page by default; its Latitude and Longitude are the same point Open gives
// the map annotation, and Distance is a string as the page receives it.
const QVariantMap kStation{{"CentreId", 1}, {"RemainingCap", 40}, {"Name", QStringLiteral("Veskor市车辆管理所")},
                           {"Address", QStringLiteral("Veskor枫原区檀青路二段18号")}, {"Latitude", 30.688}, {"Longitude", -149.897},
                           {"Distance", QStringLiteral("3")}};
// Vehicle applicant: carries PlateTypes and PlateNum, unlike the licence applicant below, so
// category "2" bookings have a plate to send.
const QVariantMap kVehicleApplicant{{"Name", QStringLiteral("张伟")}, {"ID", QStringLiteral("990104198805124315")},
                                    {"Phone", QStringLiteral("13800138000")}, {"PlateTypes", 2},
                                    {"PlateNum", QStringLiteral("苏A12345")}};
// Licence applicant with no plate keys; the licence test shows the body then carries empty plate
// values and the stored record "00".
const QVariantMap kLicenceApplicant{{"Name", QStringLiteral("张伟")}, {"ID", QStringLiteral("990104198805124315")},
                                    {"Phone", QStringLiteral("13800138000")}};

// The booking page's tests, on a day of their choosing (the app starts then).
class BookingOfficeTest : public testing_support::MainScreenTest {
 protected:
  // Virtual so subclasses and parameterised suites can pick another start; SetUp reads it before
  // the app starts, so the app's "today" is this day.
  virtual QDateTime Start() const { return QDateTime(QDate(2026, 12, 14), QTime(10, 0)); }  // a Monday
  void SetUp() override {
    // The clock must move before the base SetUp, or the app would start on whatever time the clock
    // held before and the day lists would follow that day instead.
    testing_support::VirtualClock().AdvanceTo(Start());
    MainScreenTest::SetUp();
    // Location is replaced by a recording one so no real fix reaches the page; tests that deliver
    // fixes install their own again and keep the reference.
    platform::RecordingLocation::InstallNew();
  }
  void TearDown() override {
    // Lets any loading overlay still up finish before the base teardown, with 30 as RunUntil's
    // limit, so a pending request does not outlive the test.
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); }, 30);
    MainScreenTest::TearDown();
  }
  // Replaces the slots endpoint's answer with a success carrying these codes; it has to run before
  // Open, because the page fetches its slots while it loads.
  void ServeSlots(const QVariantList& codes) {
    StandIn().Override(QStringLiteral("/api/BookingApi"),
                       platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"TimeCodes", codes}}));
  }
  // Builds, configures and pushes the page, then waits until no loading overlay shows, so callers
  // get a page whose slot lists are already filled.
  std::shared_ptr<BookingOfficesViewController> Open(const QString& category, const QString& service,
                                                      const QVariantMap& applicant, const QVariantMap& station = kStation) {
    auto page = std::make_shared<BookingOfficesViewController>(
        AppDelegate::GetxibFileNameWithName(QStringLiteral("BookingOfficesViewController")));
    // Category, service, station and applicant go in before the push, since the page's load uses
    // them for its request and its title.
    page->SetBusinessID(category, service, station, applicant);
    // The annotation's coordinate is fixed to kStation's point whatever station is passed; only
    // its title follows the given station's Name.
    page->SetPointAnnotation(std::make_shared<platform::PointAnnotation>(QGeoCoordinate(30.688f, -149.897f), station.value("Name").toString()));
    Main().PushViewController(page);
    Settle();
    // An overlay still up here means the slot request never finished; the test goes on but this
    // expectation records it.
    EXPECT_TRUE(RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); }));
    return page;
  }
  // First chooser anywhere under the main view, or null when none is open, since value(0) on an
  // empty list gives a default pointer.
  SelectBookingOfficesTimeView* Chooser() { return FindViews<SelectBookingOfficesTimeView>(Main().View()).value(0); }
  // The shade counts as up while the page still holds its shadow layer view.
  bool ShadeUp(const BookingOfficesViewController& page) { return !page.FShadowLayerView.isNull(); }
  // One time code: BookDay is the day offset the page sorts on (1 tomorrow, 2 the day after in
  // these tests) and BookTime the slot's text.
  static QVariantMap Slot(int day, const char* time) { return {{"BookDay", day}, {"BookTime", QString::fromLatin1(time)}}; }
};

// Checks the withholding rule per weekday: a day is kept unless it is a Saturday or Sunday.
// Thursday keeps tomorrow (Friday) but not the day after (Saturday); Friday keeps neither;
// Saturday keeps only the day after (Monday).
TEST(BookingOfficesRulesTest, WeekdayTableWithholdsEveryWeekendSlot) {
  struct Case { int day; bool tomorrow; bool dayAfter; };
  for (const Case c : {Case{Qt::Sunday, true, true}, Case{Qt::Monday, true, true}, Case{Qt::Wednesday, true, true},
                       Case{Qt::Thursday, true, false}, Case{Qt::Friday, false, false}, Case{Qt::Saturday, false, true}}) {
    const auto rule = BookingOfficesViewController::KeptDays(c.day);
    // The weekday is streamed into the failure so a wrong row names its day, as a Qt::DayOfWeek
    // number.
    EXPECT_EQ(rule.keepTomorrow, c.tomorrow) << c.day;
    EXPECT_EQ(rule.keepDayAfter, c.dayAfter) << c.day;
  }
  const QDate day(2026, 12, 15);
  // SlotStart takes the start before the dash on the given day; a leading blank and single-digit
  // hour still give 9:00.
  EXPECT_EQ(BookingOfficesViewController::SlotStart(day, QStringLiteral(" 9:00 - 10:30")), QDateTime(day, QTime(9, 0)));
  EXPECT_EQ(BookingOfficesViewController::SlotStart(day, QStringLiteral("13:30-15:00")), QDateTime(day, QTime(13, 30)));
  // Text with no clock time gives no start at all.
  EXPECT_FALSE(BookingOfficesViewController::SlotStart(day, QStringLiteral("上午")));
  // BusinessName maps a category and service pair to its display name; a pair it does not know
  // gives an empty string.
  EXPECT_EQ(BookingOfficesViewController::BusinessName("2", "23"), QStringLiteral("机动车转移登记"));
  EXPECT_EQ(BookingOfficesViewController::BusinessName("1", "11"), QStringLiteral("驾驶证期满换证"));
  EXPECT_EQ(BookingOfficesViewController::BusinessName("2", "99"), QString());
}

// One parameter row: the start day and how many slots the page should keep for tomorrow and for
// the day after.
struct WeekdayCase {
  QDate today;
  int tomorrowSlots;
  int dayAfterSlots;
};

class BookingWeekdayTest : public BookingOfficeTest, public testing::WithParamInterface<WeekdayCase> {
 protected:
  // Same 10:00 start as the base, on the row's day.
  QDateTime Start() const override { return QDateTime(GetParam().today, QTime(10, 0)); }
};

TEST_P(BookingWeekdayTest, SlotsOnAWeekendAreWithheld) {
  // Two tomorrow codes, one day-after code and one day-0 code; the expected counts per start day
  // come from the instantiation below.
  ServeSlots({Slot(1, "09:00-10:30"), Slot(2, "09:00-10:30"), Slot(0, "13:30-15:00"), Slot(1, "15:00-17:00")});
  auto page = Open("2", "23", kVehicleApplicant);
  EXPECT_EQ(page->FTomorrowBookingOfficesTimesArray.size(), GetParam().tomorrowSlots);
  EXPECT_EQ(page->FDayAfterTomorrowBookingOfficesTimesArray.size(), GetParam().dayAfterSlots);
}

// Three consecutive start days, Thursday, Friday and Saturday: Thursday keeps only tomorrow's two,
// Friday keeps nothing, Saturday keeps only the day after.
INSTANTIATE_TEST_SUITE_P(ThursdayFridaySaturday, BookingWeekdayTest,
                         testing::Values(WeekdayCase{QDate(2026, 12, 17), 2, 0}, WeekdayCase{QDate(2026, 12, 18), 0, 0},
                                         WeekdayCase{QDate(2026, 12, 19), 0, 2}));

TEST_F(BookingOfficeTest, ChooserDaySwitchClearsTheSlotBackLeavesOnlyAnEmptyDayAndCloseTakesTheShade) {
  ServeSlots({Slot(1, "09:00-10:30"), Slot(1, "10:30-12:00"), Slot(1, "13:30-15:00")});
  auto page = Open("2", "23", kVehicleApplicant);
  // Before any choice the labels show the page's captions, and submitting asks for a time instead
  // of posting.
  EXPECT_EQ(page->FDateLabel->Text(), QStringLiteral("日期"));
  EXPECT_EQ(page->FTimeLabel->Text(), QStringLiteral("时间段"));
  page->SubimtButtonDown();
  EXPECT_EQ(AlertMessages(), QStringList{QStringLiteral("请选择预约的时间")});
  LastAlert()->DismissWithClickedButtonIndex(0, false);

  // The chooser opens on tomorrow with all three slots as rows and puts the shade up behind it.
  page->SelectTimesButtonDown();
  SelectBookingOfficesTimeView* chooser = Chooser();
  ASSERT_TRUE(chooser);
  EXPECT_TRUE(ShadeUp(*page));
  EXPECT_TRUE(chooser->FTomorrowButton->IsSelected());
  EXPECT_EQ(chooser->FSelectTimesTableView->NumberOfRowsInSection(0), 3);
  testing_support::ExpectEveryRowShownWhole(chooser->FSelectTimesTableView, chooser->FSelectTimesTableView);
  // Choosing a row closes the chooser and the shade together and writes "明天" and the row's text
  // into the page's labels.
  testing_support::TapRowWhereItShows(chooser->FSelectTimesTableView, 1);
  EXPECT_FALSE(Chooser());
  EXPECT_FALSE(ShadeUp(*page));
  EXPECT_EQ(page->FDateLabel->Text(), QStringLiteral("明天"));
  EXPECT_EQ(page->FTimeLabel->Text(), QStringLiteral("10:30-12:00"));

  // The day after has no slots: switching clears the slot, back closes, submit asks again.
  page->SelectTimesButtonDown();
  chooser = Chooser();
  ASSERT_TRUE(chooser);
  // Back only closes the chooser when the shown day has no slots; tomorrow has three, so the same
  // chooser stays.
  chooser->BackButtonDown();  // tomorrow has slots: back does nothing
  EXPECT_EQ(Chooser(), chooser);
  // Switching to the day after, which has no codes, shows the tip instead of the list and clears
  // the earlier choice: the ID goes to -1 and the labels return to "日期" and "时间", not the first
  // caption "时间段".
  chooser->SelectDaysButtonDown(2);
  EXPECT_TRUE(chooser->FDayAfterButton->IsSelected());
  EXPECT_TRUE(chooser->FTipLabel->isVisibleTo(chooser));
  EXPECT_FALSE(chooser->FSelectTimesTableView->isVisibleTo(chooser));
  EXPECT_EQ(page->FSelectDaysIDInteger, -1);
  EXPECT_EQ(page->FDateLabel->Text(), QStringLiteral("日期"));
  EXPECT_EQ(page->FTimeLabel->Text(), QStringLiteral("时间"));
  EXPECT_TRUE(ShadeUp(*page));
  // Now the shown day is empty, so back closes; the removal is only seen after events run, and the
  // day type is reset to -1.
  chooser->BackButtonDown();
  testing_support::ProcessEvents();
  EXPECT_FALSE(Chooser());
  EXPECT_FALSE(ShadeUp(*page));
  EXPECT_EQ(page->FSelectDaysTypeInteger, -1);

  // Reopened after back: tomorrow shows; the close control keeps the choice and takes the shade.
  page->SelectTimesButtonDown();
  chooser = Chooser();
  ASSERT_TRUE(chooser);
  EXPECT_TRUE(chooser->FTomorrowButton->IsSelected());
  // Choosing by the delegate call closes the chooser as a tap does; it is then reopened to try the
  // close control.
  chooser->DidSelectRow(chooser->FSelectTimesTableView, {0, 2});
  page->SelectTimesButtonDown();
  // The close control leaves the row chosen just before in place: the time label and the ID both
  // follow row 2.
  Chooser()->SelectOverButtonDown();
  testing_support::ProcessEvents();
  EXPECT_FALSE(Chooser());
  EXPECT_FALSE(ShadeUp(*page));
  EXPECT_EQ(page->FTimeLabel->Text(), QStringLiteral("13:30-15:00"));
  EXPECT_EQ(page->FSelectDaysIDInteger, 2);
}

// A list longer than the chooser, scrolled to its end: the other day's list starts at its first
// slot, whole, and the labels follow the page's captions ("时间段" at first, "时间" once a
// switch has cleared the slot).
TEST_F(BookingOfficeTest, SwitchingTheDayShowsTheOtherDayFromItsFirstSlot) {
  // Nine one-hour slots on each of the two days, eighteen codes in all, so each day's list is
  // taller than the chooser.
  QVariantList codes;
  for (int day = 1; day <= 2; ++day) {
    for (const char* time : {"08:00-09:00", "09:00-10:00", "10:00-11:00", "11:00-12:00", "13:00-14:00", "14:00-15:00",
                             "15:00-16:00", "16:00-17:00", "17:00-18:00"})
      codes << Slot(day, time);
  }
  ServeSlots(codes);
  auto page = Open("2", "23", kVehicleApplicant);
  page->SelectTimesButtonDown();
  SelectBookingOfficesTimeView* chooser = Chooser();
  ASSERT_TRUE(chooser);
  platform::TableView* list = chooser->FSelectTimesTableView;
  // Precondition for the scrolling checks: nine rows of kSlotHeight must exceed the list's height,
  // or there is nothing to scroll.
  ASSERT_GT(9 * SelectBookingOfficesTimeView::kSlotHeight, list->height()) << "the list must be longer than the chooser";
  // Switches to day 2 first, away from the default tomorrow, then back to day 1, each time from a
  // list scrolled to its end.
  for (const int day : {2, 1}) {
    SCOPED_TRACE(day);
    // Scrolls to the bottom: content height minus the visible height is the largest offset.
    list->SetContentOffset(QPoint(0, list->ContentSize().height() - list->height()));
    chooser->SelectDaysButtonDown(day);
    // The switch must reset the offset, and the first cell must sit at the list's top edge, not
    // part-hidden above it.
    EXPECT_EQ(list->ContentOffset(), QPoint(0, 0));
    platform::TableViewCell* first = list->CellForRow({0, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->mapTo(list, QPoint(0, 0)).y(), 0);
    // Each switch clears the slot, so the label shows the cleared caption "时间".
    EXPECT_EQ(page->FTimeLabel->Text(), QStringLiteral("时间"));
    testing_support::ExpectEveryRowShownWhole(list, list);
  }
  // The last slot, once the list is dragged to it.
  testing_support::DragRowIntoSight(list, 8);
  testing_support::TapRowWhereItShows(list, 8);
  EXPECT_FALSE(Chooser());
  EXPECT_EQ(page->FTimeLabel->Text(), QStringLiteral("17:00-18:00"));
}

// A citizen on the keyboard books: in the slot chooser the keys start on 关闭, Tab reaches the
// day's slots, the arrows go through them (the last one comes into sight) and Return chooses one;
// Escape there closes the chooser keeping the slot chosen before. The 预约成功 panel holds the keys
// too: Return answers it as 确定.
TEST_F(BookingOfficeTest, AKeyboardCitizenChoosesASlotAndAnswersTheSuccessPanel) {
  // More slots than the chooser shows; the last is one the office takes.
  QVariantList codes;
  // Nine slots for tomorrow only, more than the chooser shows, so the keys have to scroll the
  // list.
  for (const char* time : {"07:00-07:30", "07:30-08:00", "08:00-08:30", "08:30-09:00", "09:00-10:30", "10:30-12:00",
                           "12:00-13:30", "13:30-15:00", "15:00-17:00"})
    codes << Slot(1, time);
  ServeSlots(codes);
  // Logging in is needed for the submit later to reach the success panel.
  ASSERT_TRUE(LogIn());
  auto page = Open("2", "23", kVehicleApplicant);
  QWidget* window = page->View()->window();
  // The window is activated so key presses go to its focus widget.
  window->activateWindow();
  // Each press is followed by processing events, so focus moves and closings are seen by the next
  // check.
  const auto press = [window](int key) {
    platform::UserActions::PressOnKeyboard(window, key);
    testing_support::ProcessEvents();
  };
  testing_support::TapInWindow(testing_support::ButtonTitled(page->View(), QStringLiteral("选择时间 ›")));
  SelectBookingOfficesTimeView* chooser = Chooser();
  ASSERT_TRUE(chooser);
  // The chooser puts the keys on its close button first; one Tab moves them into the slot list.
  EXPECT_EQ(window->focusWidget(), chooser->FCloseButton);
  press(Qt::Key_Tab);
  platform::TableView* list = chooser->FSelectTimesTableView;
  ASSERT_EQ(window->focusWidget(), list);
  // Eight Down presses walk from row 0 to row 8, the last; the list must scroll so that row shows
  // whole.
  for (int row = 0; row < 8; ++row) press(Qt::Key_Down);
  ASSERT_TRUE(list->CellForRow({0, 8}));
  EXPECT_TRUE(testing_support::ShownWhole(list->CellForRow({0, 8})));
  // Return chooses the focused row, closing the chooser and its shade; row 8 is "15:00-17:00".
  press(Qt::Key_Return);
  testing_support::ProcessEvents();
  EXPECT_FALSE(Chooser());
  EXPECT_FALSE(ShadeUp(*page));
  EXPECT_EQ(page->FTimeLabel->Text(), QStringLiteral("15:00-17:00"));

  testing_support::TapInWindow(testing_support::ButtonTitled(page->View(), QStringLiteral("选择时间 ›")));
  ASSERT_TRUE(Chooser());
  // Tab into the list and one Up move the focus off the chosen row; Escape then closes without
  // choosing, so the earlier slot stays.
  press(Qt::Key_Tab);
  press(Qt::Key_Up);
  press(Qt::Key_Escape);
  testing_support::ProcessEvents();
  EXPECT_FALSE(Chooser());
  EXPECT_EQ(page->FTimeLabel->Text(), QStringLiteral("15:00-17:00"));

  auto* submitButton = testing_support::ButtonTitled(page->View(), QStringLiteral("提交预约"));
  ASSERT_TRUE(submitButton);
  // The submit button must be fully on screen before it is tapped.
  EXPECT_TRUE(testing_support::ShownWhole(submitButton));
  testing_support::TapInWindow(submitButton);
  // Waits for either outcome; the assertion's message then prints any alert that came instead of
  // the panel.
  RunUntil([&] { return !page->FBookingOfficesSuccessView.isNull() || !AlertMessages().isEmpty(); });
  ASSERT_TRUE(page->FBookingOfficesSuccessView) << AlertMessages().join(",").toStdString();
  // A guarded pointer, so the later check still works if the panel has been deleted.
  QPointer<QWidget> success = page->FBookingOfficesSuccessView.data();
  // The panel's tag-3 button takes the focus, so Return answers it.
  EXPECT_EQ(window->focusWidget(), platform::ViewWithTag(success, 3));
  testing_support::WriteScreenshot(QStringLiteral("booking-success-keys"), window);
  press(Qt::Key_Return);
  Settle();
  // Return both closes the panel and pops the booking page, leaving no controller on top.
  EXPECT_TRUE(success.isNull() || !success->isVisible());
  EXPECT_EQ(Main().TopViewController(), nullptr);
}

// The map over the booking page is low: fitted to the user and the station, the route's start
// and end flags, which stand above their points, show whole.
TEST_F(BookingOfficeTest, TheRoutesFlagsShowWholeOnTheLowMap) {
  // Fresh recorders replace the ones from SetUp, and the references are kept to feed them a fix
  // and a route.
  auto& planner = platform::RecordingRoutePlanner::InstallNew();
  auto& location = platform::RecordingLocation::InstallNew();
  auto page = Open("2", "23", kVehicleApplicant);
  const QGeoCoordinate user(30.640f, -149.950f);
  location.Deliver(user);
  // The route is the direct one between the user's fix and the station's point, answered to the
  // page's request.
  ASSERT_TRUE(planner.AnswerRoute(platform::DirectRoutePlanner().RouteBetween(user, QGeoCoordinate(30.688f, -149.897f))));
  // At least the station plus the route's start and end flags.
  ASSERT_GE(page->FMapView->Annotations().size(), 3);
  for (const auto& mark : page->FMapView->Annotations()) {
    platform::AnnotationView* view = page->FMapView->ViewForAnnotation(mark);
    ASSERT_TRUE(view);
    // Each annotation view must lie wholly inside the map's rectangle; the failing mark's title is
    // printed.
    EXPECT_TRUE(page->FMapView->rect().contains(view->geometry())) << mark->Title().toStdString();
  }
  testing_support::WriteScreenshot(QStringLiteral("booking-office-route"));
}

TEST_F(BookingOfficeTest, TheHotlineIsCalledOrItsNumberShown) {
  auto& system = platform::RecordingSystem::InstallNew();
  auto page = Open("2", "23", kVehicleApplicant);
  platform::Button* call = nullptr;
  // Any button titled "拨打" is taken, the last one found if there are several.
  for (platform::Button* button : FindViews<platform::Button>(page->View()))
    if (button->Title() == QStringLiteral("拨打")) call = button;
  ASSERT_NE(call, nullptr);
  const QString hotline = platform::Settings::ServiceHotline();

  testing_support::TapInWindow(call);
  Settle();
  // With a hotline set and calling possible, one tap opens exactly one tel: URL and raises no
  // alert.
  EXPECT_EQ(system.OpenedUrls(), QList<QUrl>{QUrl(QStringLiteral("tel:") + hotline)});
  EXPECT_TRUE(AlertMessages().isEmpty());

  // When the device cannot call, the tap raises no alert at once; the alert comes only after
  // events settle, and no second URL is opened.
  system.SetCanCall(false);
  testing_support::TapInWindow(call);
  EXPECT_TRUE(AlertMessages().isEmpty()) << "told once the device has answered";
  Settle();
  EXPECT_EQ(system.OpenedUrls().size(), 1);
  EXPECT_EQ(AlertMessages(), QStringList{QStringLiteral("当前设备不能拨打电话，请用手机拨打") + hotline});
  testing_support::TapInWindow(LastAlert()->ButtonAt(0));
  Settle();

  // No hotline configured: no call is asked for, and the message ends in no missing number.
  system.SetCanCall(true);
  // The environment value is cleared and the settings file given a blank hotline, so no number is
  // configured.
  testing_support::ScopedEnv unset("VEHICLE_OFFICE_HOTLINE", QByteArray());
  ASSERT_TRUE(platform::WritePlist(platform::Settings::FilePath(), QVariantMap{{"VEHICLE_OFFICE_HOTLINE", " "}}));
  // A blank hotline counts as none: no URL is opened and the message names no number.
  testing_support::TapInWindow(call);
  Settle();
  EXPECT_EQ(system.OpenedUrls().size(), 1);
  EXPECT_EQ(AlertMessages(), QStringList{QStringLiteral("暂无可拨打的电话号码")});
  testing_support::WriteScreenshot(QStringLiteral("booking-office-no-hotline"));
}

TEST_F(BookingOfficeTest, ALicenceBookingSendsEmptyPlateKeysAndKeepsDoubleZeros) {
  ASSERT_TRUE(LogIn());
  auto page = Open("1", "11", kLicenceApplicant);
  // Chooses tomorrow's first slot directly, which the served slots make "09:00-10:30".
  page->SelectItemWithDaysType(1, 0, false);
  const QVariantMap body = page->BookingBody();
  // Exactly fourteen keys; plate keys are present but empty for a licence booking.
  EXPECT_EQ(body.size(), 14);
  EXPECT_EQ(body.value("PlateNo"), QVariant(QString()));
  EXPECT_EQ(body.value("NoPlateTypeId"), QVariant(QString()));
  // The body carries the key spelled "Machineld" and not "MachineId".
  EXPECT_TRUE(body.contains("Machineld"));
  EXPECT_FALSE(body.contains("MachineId"));
  EXPECT_EQ(body.value("VersionType"), QVariant(QStringLiteral("2")));
  EXPECT_EQ(body.value("LicensingCentre"), QVariant(QString()));
  // DateBooked is tomorrow at midnight in ISO form, from a 10:00 start on a Monday.
  EXPECT_EQ(body.value("DateBooked"), QVariant(QStringLiteral("2026-12-15T00:00:00")));
  EXPECT_EQ(body.value("TimeSlot"), QVariant(QStringLiteral("09:00-10:30")));
  // UserName is the applicant's phone.
  EXPECT_EQ(body.value("UserName"), QVariant(QStringLiteral("13800138000")));
  EXPECT_EQ(body.value("ServiceTypeId"), QVariant(QStringLiteral("11")));

  page->SubimtButtonDown();
  ASSERT_TRUE(RunUntil([&] { return !page->FBookingOfficesSuccessView.isNull(); }));
  const QList<QVariantMap> records = ReservationInformationTableObject::SelectFromReservationInformationTable();
  ASSERT_EQ(records.size(), 1);
  // With no plate, the stored record keeps "00" in both plate fields while the body sends empty
  // strings.
  EXPECT_EQ(records[0].value("LicenseNumber"), QVariant(QStringLiteral("00")));
  EXPECT_EQ(records[0].value("PlateType"), QVariant(QStringLiteral("00")));
}

TEST_F(BookingOfficeTest, RefusalsAndErrorsLeaveNothingBehind) {
  ASSERT_TRUE(LogIn());
  auto page = Open("2", "23", kVehicleApplicant);
  page->SelectItemWithDaysType(1, 0, false);
  // A refusal: IsSuccess false with the office's message, which the alert shows under "提示".
  StandIn().Override(QStringLiteral("/api/BookingApi/PostBooking"),
                     platform::SimResponse::Json(QVariantMap{{"IsSuccess", false}, {"Message", QStringLiteral("该时段已约满")}}));
  page->SubimtButtonDown();
  ASSERT_TRUE(RunUntil([] { return !platform::AlertView::VisibleAlerts().isEmpty(); }));
  EXPECT_EQ(LastAlert()->Title(), QStringLiteral("提示"));
  EXPECT_EQ(LastAlert()->Message(), QStringLiteral("该时段已约满"));
  LastAlert()->DismissWithClickedButtonIndex(0, false);
  // A 500 with an empty body gives the fixed "系统出错" alert instead of a server message.
  StandIn().Override(QStringLiteral("/api/BookingApi/PostBooking"), platform::SimResponse::Json(QVariantMap{}, 500));
  page->SubimtButtonDown();
  ASSERT_TRUE(RunUntil([] { return !platform::AlertView::VisibleAlerts().isEmpty(); }));
  EXPECT_EQ(LastAlert()->Title(), QStringLiteral("系统出错"));
  EXPECT_EQ(LastAlert()->Message(), QStringLiteral("服务器出错"));
  // Neither failure shows the success panel or schedules a reminder.
  EXPECT_TRUE(page->FBookingOfficesSuccessView.isNull());
  EXPECT_TRUE(platform::LocalNotifications::Instance().Pending().isEmpty());
}

// However long the texts a reminder is made of, and however many "&" they hold (each kept as
// "&amp;"), the reminder keeps each to kReminderTextLength characters: the next start reads it
// with every reminder kept before it. The booking's own record keeps the office's slot whole.
TEST_F(BookingOfficeTest, AReminderOfTextsFullOfAmpersandsIsReadAgainAtTheNextStart) {
  ASSERT_TRUE(LogIn());
  // A reminder scheduled before the booking, to check that reading the store back keeps it ahead
  // of the new one.
  const QString earlier = platform::LocalNotifications::Instance().Schedule(testing_support::BookingReminder());
  // Thirty thousand "&" characters, each stored as "&amp;", make the texts far longer than
  // kReminderTextLength.
  const QString ampersands(30000, QLatin1Char('&'));
  const QString slot = QStringLiteral("09:00-10:30") + ampersands;
  ServeSlots({QVariantMap{{"BookDay", 1}, {"BookTime", slot}}});
  StandIn().Override(QStringLiteral("/api/BookingApi/PostBooking"), platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}}));
  QVariantMap station = kStation;
  station["Name"] = ampersands;
  QVariantMap applicant = kVehicleApplicant;
  applicant["Name"] = ampersands;
  auto page = Open("2", "23", applicant, station);
  page->SelectItemWithDaysType(1, 0, false);
  page->SubimtButtonDown();
  ASSERT_TRUE(RunUntil([&] { return !page->FBookingOfficesSuccessView.isNull(); }));
  // The booking record keeps the slot text whole, untruncated.
  EXPECT_EQ(ReservationInformationTableObject::SelectFromReservationInformationTable().value(0).value("ReservationTime"),
            QVariant(slot));

  const auto booked = platform::LocalNotifications::Instance().Pending();
  // The earlier reminder first, the booking's second.
  ASSERT_EQ(booked.size(), 2);
  const platform::LocalNotification& reminder = booked[1];
  const int length = BookingOfficesViewController::kReminderTextLength;
  // The reminder fires at 08:00 on the booked day.
  EXPECT_EQ(reminder.fireDate, QDateTime(QDate(2026, 12, 15), QTime(8, 0)));
  // Both the station name and the slot are cut to kReminderTextLength characters inside the body;
  // the hotline sentence follows.
  EXPECT_TRUE(reminder.alertBody.startsWith(QStringLiteral("您已经成功预约%1机动车转移登记业务，办事时间为：2026年12月15日%2，请按预约时间办理")
                                                .arg(ampersands.left(length), slot.left(length))))
      << reminder.alertBody.left(400).toStdString();
  EXPECT_TRUE(reminder.alertBody.contains(QStringLiteral("请致电%1取消预约").arg(platform::Settings::ServiceHotline())));
  // The same cut applies to the texts in userInfo; the ID card comes from the applicant unchanged.
  EXPECT_EQ(reminder.userInfo.value("ReservationTime"), QVariant(slot.left(length)));
  EXPECT_EQ(reminder.userInfo.value("UserName"), QVariant(ampersands.left(length)));
  EXPECT_EQ(reminder.userInfo.value("IDCard"), kVehicleApplicant.value("ID"));

  // A new notifications instance reads the store again, as the next start would.
  platform::LocalNotifications::Install(std::make_unique<platform::LocalNotifications>());  // the next start
  const auto kept = platform::LocalNotifications::Instance().Pending();
  ASSERT_EQ(kept.size(), 2);
  // Order, identifiers, bodies and userInfo all come back as they were scheduled.
  EXPECT_EQ(kept[0].identifier, earlier);
  EXPECT_EQ(kept[1].identifier, reminder.identifier);
  EXPECT_EQ(kept[1].alertBody, reminder.alertBody);
  EXPECT_EQ(kept[1].userInfo, reminder.userInfo);
  // SetAsideFiles must report nothing for the notifications file after the reload.
  EXPECT_TRUE(testing_support::SetAsideFiles(QStringLiteral("LocalNotifications.plist")).isEmpty());
}

class BookingAtYearEndTest : public BookingOfficeTest {
 protected:
  // Two minutes before midnight on a Wednesday in the year's last days, so the day after tomorrow
  // is the next year's first day.
  QDateTime Start() const override { return QDateTime(QDate(2026, 12, 30), QTime(23, 58)); }  // a Wednesday
};

TEST_F(BookingAtYearEndTest, TheDayAfterThirtiethDecemberIsFirstJanuaryEverywhereEvenAfterMidnight) {
  ASSERT_TRUE(LogIn());
  auto page = Open("2", "23", kVehicleApplicant);
  page->SelectTimesButtonDown();
  // Chooses the day after and its first slot; a Wednesday start keeps both days.
  Chooser()->SelectDaysButtonDown(2);
  Chooser()->DidSelectRow(Chooser()->FSelectTimesTableView, {0, 0});
  EXPECT_EQ(page->FDateLabel->Text(), QStringLiteral("后天"));
  // Moves the clock past midnight before submitting; the booked day must not move with it.
  testing_support::VirtualClock().Advance(180);  // past midnight: the day shown stays the day booked
  page->SubimtButtonDown();
  ASSERT_TRUE(RunUntil([&] { return !page->FBookingOfficesSuccessView.isNull(); }));
  const auto posted = StandIn().RequestsTo(QStringLiteral("/api/BookingApi/PostBooking")).back().JsonBody();
  // The posted date is the first day of the next year, not two days after the new "today".
  EXPECT_EQ(posted.value("DateBooked"), QVariant(QStringLiteral("2027-01-01T00:00:00")));

  // The success panel's tag-2 label holds the booking sentence with the date in 年月日 form.
  const QString text = platform::ViewWithTag<platform::Label>(page->FBookingOfficesSuccessView, 2)->Text();
  EXPECT_TRUE(text.contains(QStringLiteral("2027年01月01日09:00-10:30"))) << text.toStdString();
  const QVariantMap record = ReservationInformationTableObject::SelectFromReservationInformationTable().value(0);
  EXPECT_EQ(record.value("ReservationDate"), QVariant(QStringLiteral("2027年01月01日")));
  const auto reminders = platform::LocalNotifications::Instance().Pending();
  ASSERT_EQ(reminders.size(), 1);
  // One reminder, firing at 08:00 on the booked day, its body naming that day.
  EXPECT_EQ(reminders[0].fireDate, QDateTime(QDate(2027, 1, 1), QTime(8, 0)));
  EXPECT_TRUE(reminders[0].alertBody.contains(QStringLiteral("2027年01月01日")));
  // Unread push messages for the applicant's phone; the booking's one is the row titled "预约".
  const auto messages = NewPushMessageTableObject::SelectFromNewPushMessageTableByIsRead(0, QStringLiteral("13800138000"));
  QVariantMap message;
  for (const QVariantMap& row : messages) {
    if (row.value("Title") == QVariant(QStringLiteral("预约"))) message = row;
  }
  ASSERT_FALSE(message.isEmpty());
  EXPECT_TRUE(message.value("Content").toString().contains(QStringLiteral("2027年01月01日")));
  // Its creation time is checked as well.
  EXPECT_EQ(message.value("CreateTime"), QVariant(QStringLiteral("2027-01-01 12:01")));
}

}  // namespace
