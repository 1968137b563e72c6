/*
 * Walks the reservation flow as a citizen goes through it: home list, service list, description,
 * terms, applicant form, station list, booking page, success panel and My reservations, with its
 * postings, records, unread messages, badges and reminders. The fixture sets the clock to a Monday
 * 10:00 before the app starts and installs a recording location and route planner, kept in
 * location_ and planner_ so tests can feed fixes and answer routes. ThroughTheTerms taps its way
 * to the form by row ids; BookAtTheFirstStation, from the OfficeBookingSteps base, takes over from
 * the form's next step using location_. Other tests cover the licence category, the form's Tab
 * order and the form's release after going home.
 */
#include <gtest/gtest.h>

#include "menus/MainMenuViewController.h"
#include "reservation/BookingOfficesViewController.h"
#include "reservation/BusinessDescriptionViewController.h"
#include "reservation/MyReservationViewController.h"
#include "reservation/ReservationInformationViewController.h"
#include "reservation/ReservationMainViewController.h"
#include "reservation/SelectBookingOfficesTimeView.h"
#include "reservation/SelectBusinessViewController.h"
#include "reservation/SelectServiceStationViewController.h"
#include "reservation/ReservationWebView.h"
#include "reservation/TermsOfAppointmentViewController.h"
#include "shell/BusinessMessageView.h"
#include "platform/core/Values.h"
#include "platform/services/DrivingRoute.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/RecordingLocation.h"
#include "platform/services/RecordingRoutePlanner.h"
#include "platform/services/RecordingSystem.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/BadgeView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/MapView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "shell/ScreenDirectory.h"
#include "store/NewPushMessageTableObject.h"
#include "store/ReservationInformationTableObject.h"
#include "tests/support/GeoSupport.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/OfficeBookingSteps.h"
#include "tests/support/DropDownList.h"
#include "tests/support/TabWalk.h"
#include "tests/support/TelephoneLinks.h"
#include "tests/support/WindowTaps.h"

using platform::UserActions;
using testing_support::FindViews;
using testing_support::RunUntil;
using testing_support::WriteScreenshot;

namespace {

// The logged-in user's name, used to count that user's unread push messages.
const QString kUser = QStringLiteral("13800138000");

// OfficeBookingSteps wraps MainScreenTest, adding the booking steps the tests call.
class BookingRoadTest : public testing_support::OfficeBookingSteps<testing_support::MainScreenTest> {
 protected:
  void SetUp() override {
    // The clock moves before the base SetUp so the app starts on this Monday and tomorrow's slots
    // are kept.
    testing_support::VirtualClock().AdvanceTo(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));  // a Monday
    MainScreenTest::SetUp();
    // Pointers to the installed recorders, used by tests to deliver fixes and answer routes.
    location_ = &platform::RecordingLocation::InstallNew();
    planner_ = &platform::RecordingRoutePlanner::InstallNew();
  }
  void TearDown() override {
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); }, 30);
    MainScreenTest::TearDown();
  }
  // Unread (IsRead 0) push messages for kUser.
  int Unread() { return NewPushMessageTableObject::SelectFromNewPushMessageTableByIsRead(0, kUser).size(); }
  // Index of the row whose "Id" equals id, found by a linear scan; -1 when no row has it.
  static int RowWithId(const QVariantList& rows, int id) {
    for (int row = 0; row < rows.size(); ++row) {
      if (platform::IntValue(rows[row].toMap().value("Id")) == id) return row;
    }
    return -1;
  }

  // Home -> category 2 -> service 23 -> description -> terms (agreed) -> the form, as the citizen
  // taps them; the terms stay beneath the form. Nothing when a screen on the way is missing.
  std::shared_ptr<ReservationInformationViewController> ThroughTheTerms() {
    // Each step waits for idle and checks the expected screen is on top, returning null at the
    // first screen that does not come.
    auto home = std::dynamic_pointer_cast<ReservationMainViewController>(
        ScreenDirectory::Shared().Make(QStringLiteral("ReservationMainViewController")));
    Main().PushViewController(home);
    if (!Idle()) return nullptr;
    // Category and service rows are found by their ids, so the test does not depend on where they
    // sit in the lists.
    home->DidSelectRow(home->FMainTableView, {0, RowWithId(home->FDatasArray, 2)});
    if (!Idle()) return nullptr;
    auto services = Top<SelectBusinessViewController>();
    if (!services) return nullptr;
    services->DidSelectRow(services->FBusinessTableView, {0, RowWithId(services->FBusinessArray, 23)});
    if (!Idle()) return nullptr;
    auto description = Top<BusinessDescriptionViewController>();
    if (!description) return nullptr;
    UserActions::Tap(platform::ViewWithTag(description->View(), BusinessDescriptionViewController::kReserveButtonTag));
    if (!Idle()) return nullptr;
    auto terms = Top<TermsOfAppointmentViewController>();
    if (!terms) return nullptr;
    // The terms page's title has to be the vehicle booking notice before it is agreed to.
    EXPECT_EQ(Title(), QStringLiteral("机动车业务预约须知"));
    UserActions::Tap(platform::ViewWithTag(terms->View(), TermsOfAppointmentViewController::kAgreeButtonTag));
    // Settle instead of Idle: the form is returned whether or not everything went idle.
    Settle();
    return Top<ReservationInformationViewController>();
  }

  platform::RecordingLocation* location_ = nullptr;
  platform::RecordingRoutePlanner* planner_ = nullptr;
};

TEST_F(BookingRoadTest, AUserBooksTomorrowAtTheNearestStationIsRemindedAndCancelsACalendarBooking) {
  ASSERT_TRUE(LogIn());

  auto form = ThroughTheTerms();
  ASSERT_TRUE(form);
  // The form comes prefilled with the logged-in applicant's name and "京" as the plate prefix.
  EXPECT_EQ(form->FNameTextField->Text(), QStringLiteral("张伟"));
  EXPECT_EQ(form->FPlateNumTypeTextField->Text(), QStringLiteral("京"));
  form->FPlateNumTextField->SetText(QStringLiteral("A12345"));
  // With a number typed, the next step pushes the station list.
  form->DetermineButtonDown();
  Settle();

  // Nearest station first, from the first fix.
  auto stations = Top<SelectServiceStationViewController>();
  ASSERT_TRUE(stations);
  // A fix 900 metres north of station 4's point, so station 4 is nearest of the four.
  const QGeoCoordinate user = testing_support::MetresNorthOf(QGeoCoordinate(30.5800, -149.9350), 900);  // by station 4
  location_->Deliver(user);
  ASSERT_TRUE(Idle());
  // The list is sorted by distance from the first fix: station 4 first, its distance shown as "1".
  ASSERT_EQ(stations->FServiceStationMutableArray.size(), 4);
  const QVariantMap nearest = stations->FServiceStationMutableArray[0].toMap();
  EXPECT_EQ(platform::IntValue(nearest.value("CentreId")), 4);
  EXPECT_EQ(nearest.value("Distance"), QVariant(QStringLiteral("1")));
  stations->DidSelectRow(stations->FServiceStationTableView, {0, 0});
  ASSERT_TRUE(Idle());

  // The booking page: title, labels, the route from the user, tomorrow's first slot.
  auto booking = Top<BookingOfficesViewController>();
  ASSERT_TRUE(booking);
  EXPECT_EQ(Title(), QStringLiteral("新桐车管分所"));
  EXPECT_EQ(booking->FDistanceLabel->Text(), QStringLiteral("距离:1Km"));
  // A second fix makes the page ask for a route; the request's end is the station's point.
  location_->Deliver(user);
  ASSERT_FALSE(planner_->Requests().isEmpty());
  const QGeoCoordinate station(30.5800f, -149.9350f);
  EXPECT_EQ(planner_->Requests().last().end, station);
  // A two-step route, east then south, through a corner east of the station at the user's
  // latitude.
  const QGeoCoordinate corner(user.latitude(), station.longitude() + 0.004);
  platform::DrivingRoute route;
  route.starting = {user, QStringLiteral("起点")};
  route.terminal = {station, QStringLiteral("新桐车管分所")};
  route.steps = {platform::RouteStep{{user, QString()}, QStringLiteral("向东行驶"), 3, {user, corner}},
                 platform::RouteStep{{corner, QString()}, QStringLiteral("向南行驶到达终点"), 6, {corner, station}}};
  ASSERT_TRUE(planner_->AnswerRoute(route));
  testing_support::ProcessEvents();
  EXPECT_FALSE(booking->FMapView->Annotations().isEmpty());
  // Four slots kept for tomorrow, a Tuesday.
  ASSERT_EQ(booking->FTomorrowBookingOfficesTimesArray.size(), 4);
  booking->SelectTimesButtonDown();
  auto* chooser = FindViews<SelectBookingOfficesTimeView>(Main().View()).value(0);
  ASSERT_TRUE(chooser);
  chooser->DidSelectRow(chooser->FSelectTimesTableView, {0, 0});
  testing_support::ProcessEvents();
  EXPECT_EQ(booking->FDateLabel->Text(), QStringLiteral("明天"));
  EXPECT_EQ(booking->FTimeLabel->Text(), QStringLiteral("09:00-10:30"));
  WriteScreenshot(QStringLiteral("booking-office"));

  // Counted before submitting, so the check after it sees exactly one new message.
  const int unreadBefore = Unread();
  booking->SubimtButtonDown();
  ASSERT_TRUE(RunUntil([&] { return !booking->FBookingOfficesSuccessView.isNull(); }));
  Settle();
  WriteScreenshot(QStringLiteral("booking-success"));
  const QString textA = platform::ViewWithTag<platform::Label>(booking->FBookingOfficesSuccessView, 2)->Text();
  // The success panel's tag-2 label names the station, the service, the date and the chosen slot.
  EXPECT_EQ(textA, QStringLiteral("您已经成功预约新桐车管分所机动车转移登记业务，办事时间为：2026年12月15日09:00-10:30，您可以在个人中心查询。"));
  const auto posted = StandIn().RequestsTo(QStringLiteral("/api/BookingApi/PostBooking")).back().JsonBody();
  // PlateNo joins the prefix and the typed number.
  EXPECT_EQ(posted.value("PlateNo"), QVariant(QStringLiteral("京A12345")));
  EXPECT_EQ(posted.value("DateBooked"), QVariant(QStringLiteral("2026-12-15T00:00:00")));

  const QList<QVariantMap> records = ReservationInformationTableObject::SelectFromReservationInformationTable();
  ASSERT_EQ(records.size(), 1);
  // The stored record keeps the joined plate, plate type "2" and the station's id.
  EXPECT_EQ(records[0].value("LicenseNumber"), QVariant(QStringLiteral("京A12345")));
  EXPECT_EQ(records[0].value("PlateType"), QVariant(QStringLiteral("2")));
  EXPECT_EQ(records[0].value("SiteID").toInt(), 4);
  EXPECT_EQ(Unread(), unreadBefore + 1);
  // The main screen's badge shows the new unread count.
  EXPECT_EQ(Main().FBadgeView()->Text(), QString::number(unreadBefore + 1));
  const auto reminders = platform::LocalNotifications::Instance().Pending();
  ASSERT_EQ(reminders.size(), 1);
  EXPECT_EQ(reminders[0].fireDate, QDateTime(QDate(2026, 12, 15), QTime(8, 0)));
  // One reminder at 08:00 on the booked day, with icon badge 1 and the posted Email as its
  // Mailbox.
  EXPECT_EQ(reminders[0].applicationIconBadgeNumber, 1);
  EXPECT_EQ(reminders[0].userInfo.value("ReservationDate"), QVariant(QStringLiteral("2026年12月15日")));
  EXPECT_EQ(reminders[0].userInfo.value("Mailbox"), posted.value("Email"));
  EXPECT_TRUE(reminders[0].alertBody.contains(QStringLiteral("请致电")));

  // Tag 3 returns home, popping the booking page; the test's own pointer is then dropped.
  UserActions::Tap(platform::ViewWithTag(booking->FBookingOfficesSuccessView, 3));
  Settle();
  booking.reset();
  EXPECT_EQ(Main().TopViewController(), nullptr);

  // My reservations: the new office booking first; the sample calendar booking cancels.
  auto mine = std::dynamic_pointer_cast<MyReservationViewController>(
      ScreenDirectory::Shared().Make(QStringLiteral("MyReservationViewController")));
  Main().PushViewController(mine);
  ASSERT_TRUE(Idle());
  // Three bookings listed, the new office booking first.
  ASSERT_EQ(mine->FMyBusinessArray.size(), 3);
  EXPECT_EQ(platform::TextOf(mine->FMyBusinessArray[0].toMap().value("TypeName")), QStringLiteral("机动车转移登记"));
  int calendar = -1;
  for (const QVariant& row : mine->FMyBusinessArray) {
    // The listed calendar booking is the one with TypeId 54; its BusinessId is what gets
    // cancelled.
    if (platform::IntValue(row.toMap().value("TypeId")) == 54) calendar = platform::IntValue(row.toMap().value("BusinessId"));
  }
  ASSERT_GT(calendar, 0);
  // Cancelling asks first in a BusinessMessageView; its OK button confirms.
  mine->CancelBookingButtonDwon(calendar);
  auto* confirm = FindViews<BusinessMessageView>(Main().View()).value(0);
  ASSERT_TRUE(confirm);
  UserActions::Tap(confirm->OkButton());
  // Waits for the "预约已取消" message before reading the list again.
  ASSERT_TRUE(RunUntil([] { return LastMessage() == QStringLiteral("预约已取消"); }));
  ASSERT_TRUE(Idle());
  // After the cancel the list reloads from page 1, and the cancelled entry shows StateId 3.
  EXPECT_EQ(mine->FPageIndex, 1);
  for (const QVariant& row : mine->FMyBusinessArray) {
    if (platform::IntValue(row.toMap().value("BusinessId")) == calendar) {
      EXPECT_EQ(platform::IntValue(row.toMap().value("StateId")), 3);
    }
  }
  // Cancelling the calendar booking leaves the office booking's reminder pending.
  EXPECT_EQ(platform::LocalNotifications::Instance().Pending().size(), 1);  // the reminder stays
}

// Category "1" shows no plate field, also for service 24, which elsewhere shows the plate type:
// nothing plate-related goes out, and the stand-in books it.
TEST_F(BookingRoadTest, ALicenceCategoryBookingOfAPlateTypeServiceSendsNoPlateType) {
  ASSERT_TRUE(LogIn());
  auto form = std::dynamic_pointer_cast<ReservationInformationViewController>(ScreenDirectory::Shared().Make(
      QStringLiteral("ReservationInformationViewController"), QVariantMap{{"BusinessID", "1"}, {"Business", "24"}}));
  ASSERT_TRUE(form);
  Main().PushViewController(form);
  Settle();
  // Category "1" hides the plate type field and leaves PlateTypes out of the applicant data.
  EXPECT_FALSE(form->FPlateTypesField->isVisibleTo(form->View()));
  EXPECT_FALSE(form->ApplicantDictionary().contains("PlateTypes"));
  form->DetermineButtonDown();
  Settle();
  auto booking = BookAtTheFirstStation(*location_);
  ASSERT_TRUE(booking && booking->FBookingOfficesSuccessView) << AlertMessages().join(' ').toStdString();
  // The slot request's query sends noPlateTypeId "0", while the posted booking sends an empty
  // NoPlateTypeId; both stand for no plate type.
  const auto caps = StandIn().RequestsTo(QStringLiteral("/api/BookingApi"));
  ASSERT_FALSE(caps.empty());
  EXPECT_EQ(caps.front().Query("serviceTypeId"), QStringLiteral("24"));
  EXPECT_EQ(caps.front().Query("noPlateTypeId"), QStringLiteral("0"));
  const auto posted = StandIn().RequestsTo(QStringLiteral("/api/BookingApi/PostBooking")).back().JsonBody();
  EXPECT_EQ(posted.value("ServiceTypeId"), QVariant(QStringLiteral("24")));
  EXPECT_EQ(posted.value("NoPlateTypeId"), QVariant(QString()));
  EXPECT_EQ(posted.value("PlateNo"), QVariant(QString()));
  const QList<QVariantMap> records = ReservationInformationTableObject::SelectFromReservationInformationTable();
  ASSERT_EQ(records.size(), 1);
  // With no plate type, the stored record keeps "00".
  EXPECT_EQ(records[0].value("PlateType"), QVariant(QStringLiteral("00")));
  UserActions::Tap(platform::ViewWithTag(booking->FBookingOfficesSuccessView, 3));
  Settle();
}


// Raised for the plate's keyboard, the form still covers the terms beneath it down to the foot of
// the window; Tab goes round the form's stops past its last one and never into the terms' links,
// and Return then calls no number of theirs.
TEST_F(BookingRoadTest, TheRaisedFormCoversTheTermsAndTabGoesRoundItsStopsOnly) {
  // The terms come with telephone links, to check the raised form never lets them be reached.
  StandIn().Override(QStringLiteral("/api/agreementapi/GetAgreement"),
                     platform::SimResponse::Json(QVariantMap{
                         {"IsSuccess", true},
                         {"Message", QString()},
                         {"Data", QVariantMap{{"Title", QStringLiteral("机动车业务预约须知")},
                                              {"Content", QStringLiteral("<p>咨询电话：</p>") + testing_support::TelephoneLinksHtml()}}}}));
  auto& system = platform::RecordingSystem::InstallNew();
  // Calling is refused, so any call would show as an alert or an opened URL.
  system.SetCanCall(false);
  ASSERT_TRUE(LogIn());
  auto form = ThroughTheTerms();
  ASSERT_TRUE(form);
  // The terms page stays on the stack right beneath the form.
  auto terms = std::dynamic_pointer_cast<TermsOfAppointmentViewController>(Main().ViewControllerAtDepth(Main().Depth() - 1));
  ASSERT_TRUE(terms);
  ASSERT_TRUE(terms->FWebView->PlainText().contains(QStringLiteral("电话A")));

  // Tapping the plate field raises the form for its keyboard.
  testing_support::TapInWindow(form->FPlateNumTextField);
  Settle();
  WriteScreenshot(QStringLiteral("booking-form-raised"));

  QWidget* window = form->View()->window();
  // The form's top must sit above the terms' top after it is raised.
  ASSERT_LT(form->View()->mapTo(window, QPoint(0, 0)).y(), terms->View()->mapTo(window, QPoint(0, 0)).y());
  // Samples every fourth row from the terms' top to the window's foot at the left edge, the middle
  // and the right edge: no point may hit the terms.
  for (int y = terms->View()->mapTo(window, QPoint(0, 0)).y(); y < window->height(); y += 4) {
    for (int x : {2, window->width() / 2, window->width() - 2}) {
      QWidget* shown = UserActions::ViewAt(window, QPoint(x, y));
      ASSERT_FALSE(platform::IsDescendant(shown, terms->View())) << "the terms show at " << x << "," << y;
    }
  }
  ASSERT_TRUE(form->FPlateNumTextField->hasFocus());
  // Tab must cycle through the form's 4 stops and return, never leaving the form.
  testing_support::ExpectTabGoesRoundOnly(form->View(), 4);
  // Return here must raise no alert, open no URL and leave the form on top.
  UserActions::PressOnKeyboard(window, Qt::Key_Return);
  Settle();

  EXPECT_EQ(AlertMessages().join(' ').toStdString(), "");
  EXPECT_TRUE(system.OpenedUrls().isEmpty());
  EXPECT_EQ(Top<ReservationInformationViewController>(), form);
}

// The booking form gone through with the keyboard: Tab passes over the plate type and the prefix,
// which take no keys, the orange frame goes with the field being typed in, an open prefix list
// closes as the keys move on or an alert comes up, and the office gets the listed values.
TEST_F(BookingRoadTest, TabPassesOverTheListedPlateFieldsAndTheOfficeGetsTheirChoices) {
  struct Case {
    const char* category;
    const char* service;
    // The value the office gets for NoPlateTypeId; plate is the expected PlateNo, empty when no
    // number is asked.
    QVariant plateType;  // what the office gets, "" when none
    QVariant plate;
  };
  const Case cases[] = {
      {"2", "23", QStringLiteral("2"), QStringLiteral("京A12345")},
      {"2", "22", QStringLiteral("2"), QString()},  // the plate type from its list, no number
      {"2", "24", QStringLiteral("2"), QString()},  // the plate type fixed
  };
  ASSERT_TRUE(LogIn());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.category << "/" << c.service);
    auto form = std::dynamic_pointer_cast<ReservationInformationViewController>(ScreenDirectory::Shared().Make(
        QStringLiteral("ReservationInformationViewController"),
        QVariantMap{{"BusinessID", QString::fromLatin1(c.category)}, {"Business", QString::fromLatin1(c.service)}}));
    ASSERT_TRUE(form);
    Main().PushViewController(form);
    Settle();
    // Only some services show the plate number; when they do, the prefix list is opened first so
    // the Tab walk starts with it open.
    const bool number = form->FPlateNumTextField->isVisibleTo(form->View());
    if (number) {
      testing_support::TapInWindow(form->FSelectPlateNumButton);
      ASSERT_TRUE(form->FSelectPlateTypesTableView->isVisible());
    }
    // The plate type and the prefix are the listed fields Tab must pass over.
    const testing_support::ChosenFields chosen(form->View(), {form->FPlateTypesField, form->FPlateNumTypeTextField}, {});

    // Types "Q" at each stop, with screenshots named by service; 4 stops with a number field, 3
    // without. At each stop the prefix list must be closed and the orange frame must surround that
    // field.
    chosen.GoThroughWithTab(QStringLiteral("Q"), QStringLiteral("chosen-booking-%1").arg(QString::fromLatin1(c.service)),
                            number ? 4 : 3, [&](int index, QWidget* field) {
                              EXPECT_FALSE(form->FSelectPlateTypesTableView->isVisible()) << "the list stayed open";
                              EXPECT_TRUE(form->FSelectImageView->isVisible() &&
                                          form->FSelectImageView->geometry().contains(field->geometry()))
                                  << "the frame is not on stop " << index;
                            });

    if (number) {
      // The prefix list open, a wrong plate, 下一步 beside the list: the alert comes up alone.
      form->FPlateNumTextField->SetText(QStringLiteral("A1"));
      testing_support::TapInWindow(form->FSelectPlateNumButton);
      ASSERT_TRUE(form->FSelectPlateTypesTableView->isVisible());
      platform::Button* next = testing_support::ButtonTitled(form->View(), QStringLiteral("下一步"));
      // Tapped near the button's right edge, beside the open list, so the tap reaches the button
      // and not the list.
      testing_support::TapInWindow(next, QPoint(next->width() - 20, next->height() / 2));
      // Only the plate alert shows, and the list is closed under it.
      EXPECT_EQ(AlertMessages(), QStringList{QStringLiteral("请输入正确的号牌号码")});
      EXPECT_FALSE(form->FSelectPlateTypesTableView->isVisible());
      WriteScreenshot(QStringLiteral("chosen-booking-alert"));
      DismissAlerts();
      form->FPlateNumTextField->SetText(QStringLiteral("A12345"));
    }
    // Clears the request log so the posting read below comes from this case.
    StandIn().ClearLog();
    testing_support::TapInWindow(testing_support::ButtonTitled(form->View(), QStringLiteral("下一步")));
    Settle();
    auto booking = BookAtTheFirstStation(*location_);
    ASSERT_TRUE(booking && booking->FBookingOfficesSuccessView) << AlertMessages().join(' ').toStdString();
    const auto posted = StandIn().RequestsTo(QStringLiteral("/api/BookingApi/PostBooking")).back().JsonBody();
    // Compared as text so an empty string and a missing value read the same.
    EXPECT_EQ(platform::TextOf(posted.value("NoPlateTypeId")).toStdString(), c.plateType.toString().toStdString());
    EXPECT_EQ(platform::TextOf(posted.value("PlateNo")).toStdString(), c.plate.toString().toStdString());
    UserActions::Tap(platform::ViewWithTag(booking->FBookingOfficesSuccessView, 3));
    // Each case goes back to the root so the next form is pushed on a clean stack.
    Main().BackRootView(false);
    Settle();
  }
}

// Typed into the plate, Tab, then on through a booking to the home screen as a citizen goes: the
// plate field gave up typing when the keys left it, and the form, closed with the booking, takes
// the app with it no more.
TEST_F(BookingRoadTest, TabOutOfThePlateThenBookingAndGoingHomeLeavesTheAppRunning) {
  ASSERT_TRUE(LogIn());
  QWidget* window = Main().View()->window();
  window->activateWindow();
  Settle();
  auto menu = std::dynamic_pointer_cast<MainMenuViewController>(Main().FMainMenuViewController());
  ASSERT_TRUE(menu);
  // Starts from the main menu's booking tile, as a citizen would.
  testing_support::TapInPage(menu->TileButton(QStringLiteral("BookingServiceButtonDown")));
  ASSERT_TRUE(Idle());
  auto home = Top<ReservationMainViewController>();
  ASSERT_TRUE(home);
  // Category row 5 and service row 51, found by id and tapped where they show.
  testing_support::TapRowWhereItShows(home->FMainTableView, RowWithId(home->FDatasArray, 5));  // 机动车登记预约
  ASSERT_TRUE(Idle());
  auto services = Top<SelectBusinessViewController>();
  ASSERT_TRUE(services);
  testing_support::TapRowWhereItShows(services->FBusinessTableView, RowWithId(services->FBusinessArray, 51));  // 机动车注册登记
  ASSERT_TRUE(Idle());
  auto description = Top<BusinessDescriptionViewController>();
  ASSERT_TRUE(description);
  testing_support::TapInPage(platform::ViewWithTag(description->View(), BusinessDescriptionViewController::kReserveButtonTag));
  ASSERT_TRUE(Idle());
  auto terms = Top<TermsOfAppointmentViewController>();
  ASSERT_TRUE(terms);
  testing_support::TapInPage(platform::ViewWithTag(terms->View(), TermsOfAppointmentViewController::kAgreeButtonTag));
  Settle();
  // A weak pointer, so the end can tell whether the form was released.
  std::weak_ptr<ReservationInformationViewController> form = Top<ReservationInformationViewController>();
  ASSERT_FALSE(form.expired());
  platform::TextField* plate = form.lock()->FPlateNumTextField;

  testing_support::TapInWindow(plate);
  // Types the number, then Tab moves the keys off the plate field; the text must stay.
  UserActions::TypeOnKeyboard(window, QStringLiteral("A54321"));
  UserActions::PressOnKeyboard(window, Qt::Key_Tab);
  Settle();
  EXPECT_EQ(plate->Text(), QStringLiteral("A54321"));
  testing_support::TapInWindow(testing_support::ButtonTitled(form.lock()->View(), QStringLiteral("下一步")));
  Settle();
  auto booking = BookAtTheFirstStation(*location_);
  ASSERT_TRUE(booking && booking->FBookingOfficesSuccessView) << AlertMessages().join(' ').toStdString();
  const auto posted = StandIn().RequestsTo(QStringLiteral("/api/BookingApi/PostBooking")).back().JsonBody();
  // The posting joins the default "京" prefix with the typed number.
  EXPECT_EQ(posted.value("PlateNo"), QVariant(QStringLiteral("京A54321")));
  testing_support::TapInWindow(platform::ViewWithTag(booking->FBookingOfficesSuccessView, 3));  // 返回首页
  // Every test-held pointer to the flow's screens is dropped so only the app could keep them
  // alive.
  booking.reset();
  terms.reset();
  description.reset();
  services.reset();
  home.reset();
  Settle();

  // After going home the form is freed, nothing is on top, no responder holds the keys and the
  // keyboard is hidden.
  EXPECT_TRUE(form.expired());
  EXPECT_EQ(Main().TopViewController(), nullptr);
  EXPECT_EQ(platform::Responder::Current(), nullptr);
  EXPECT_FALSE(platform::Keyboard::IsVisible());
}

}  // namespace
