/*
 * Drives one whole booking end to end on the main screen: the terms screen, the
 * personal-information form, the station list, the calendar booking screen, and then the My
 * Reservations list to check that the new booking can be cancelled. The fixture's Idle and Tap
 * helpers wait until every loading overlay has gone, so each step starts only after the previous
 * request has answered. The location and route-planner recorders are installed before any screen
 * that needs them, so the station list can be fed a position by hand.
 */
#include <gtest/gtest.h>

#include "reservation/MyReservationViewCell.h"
#include "reservation/MyReservationViewController.h"
#include "reservation/ReseBookingViewController.h"
#include "reservation/ReseCalendarView.h"
#include "reservation/ReseEditData.h"
#include "reservation/ReseEditViewController.h"
#include "reservation/ReseSelectStationViewController.h"
#include "reservation/TermsOfAppointmentViewController.h"
#include "shell/BusinessMessageView.h"
#include "platform/services/RecordingLocation.h"
#include "platform/services/RecordingRoutePlanner.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "shell/ScreenDirectory.h"
#include "tests/support/MainScreenTest.h"

namespace {

using testing_support::RunUntil;

class CalendarReservationRoadTest : public testing_support::MainScreenTest {
 protected:
  // Waits for the loading overlays to clear first, then settles again so that work queued by the
  // finished request runs before the next check.
  void Idle() {
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
    Settle();
  }
  // Asserts the view first, so a tag that matches no widget fails at this point instead of tapping
  // nothing.
  void Tap(QWidget* view) {
    ASSERT_TRUE(view);
    platform::UserActions::Tap(view);
    Settle();
    Idle();
  }
};

TEST_F(CalendarReservationRoadTest, TermsFormStationCalendarCodeAndTheBookingIsCancellable) {
  ASSERT_TRUE(LogIn());
  // The reference is kept so the test can deliver a position when the station list asks for one.
  auto& location = platform::RecordingLocation::InstallNew();
  platform::RecordingRoutePlanner::InstallNew();
  // The screen is built by its registered name, and the map carries the business and agreement ids
  // it is opened with.
  auto terms = ScreenDirectory::Shared().Make(QStringLiteral("TermsOfAppointmentViewController"),
                                              QVariantMap{{"BusinessID", "53"}, {"Business", "54"}, {"AgreementId", "31"}});
  Main().PushViewController(terms);
  Settle();
  Idle();
  Tap(platform::ViewWithTag(terms->View(), TermsOfAppointmentViewController::kAgreeButtonTag));

  auto form = Top<ReseEditViewController>();
  ASSERT_TRUE(form);
  // Once the agreement is accepted, the form is prefilled: the name field is locked and the ID
  // number is shown masked with asterisks.
  EXPECT_FALSE(form->FNameTextField->isEnabled()) << "approved personal information fills the form for good";
  EXPECT_TRUE(form->FIDTextField->Text().contains(QLatin1Char('*')));
  Tap(platform::ViewWithTag(form->View(), ReseEditViewController::kNoButtonTag));
  Tap(platform::ViewWithTag(form->View(), ReseEditViewController::kNextButtonTag));

  auto stations = Top<ReseSelectStationViewController>();
  ASSERT_TRUE(stations);
  // Delivering a coordinate starts the station request; the four stations must keep the server's
  // order, with Ids 1 to 4.
  location.Deliver(QGeoCoordinate(30.66, -149.94));
  Idle();
  ASSERT_EQ(stations->FServiceStationMutableArray.size(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(stations->FServiceStationMutableArray[i].toMap().value("Id").toInt(), i + 1) << "server order";
  // Reloading first makes CellForRow return a laid-out cell for row 0 to tap.
  stations->FServiceStationTableView->ReloadData();
  Tap(stations->FServiceStationTableView->CellForRow({0, 0}));

  auto booking = Top<ReseBookingViewController>();
  ASSERT_TRUE(booking);
  // The tapped station is stored in the shared ReseEditData record, which the booking screen
  // reads.
  EXPECT_EQ(ReseEditData::ShareReseEditData()->FStationDict.value("Id").toInt(), 1);
  ASSERT_TRUE(booking->FReseCalendarView);
  EXPECT_TRUE(booking->FReseCalendarView->selectedDate().isValid());
  ASSERT_GE(booking->FSelectDateInteger, 0);
  // The code is typed in lower case, so the expected success title shows that the code check
  // ignores letter case.
  booking->FCodeEditTextField->SetText(booking->FCode.toLower());
  Tap(platform::ViewWithTag(booking->View(), ReseBookingViewController::kSubmitButtonTag));
  ASSERT_TRUE(booking->FMessageView);
  EXPECT_EQ(booking->FMessageView->TitleLabel()->Text(), QStringLiteral("预约成功"));
  testing_support::WriteScreenshot(QStringLiteral("reservation-booked"));
  Tap(booking->FMessageView->OkButton());
  // Tapping OK on the message unwinds every pushed screen.
  EXPECT_FALSE(Main().TopViewController());
  // The test's own shared pointers are dropped so they do not keep the screens alive while Exists
  // is checked.
  form.reset();
  stations.reset();
  booking.reset();
  terms.reset();
  Settle();
  EXPECT_FALSE(ReseEditData::Exists()) << "the form went home, and its record with it";

  // A fresh list screen is opened, and the booking just made must come back as the first row and
  // be cancellable.
  auto mine = std::dynamic_pointer_cast<MyReservationViewController>(
      ScreenDirectory::Shared().Make(QStringLiteral("MyReservationViewController")));
  Main().PushViewController(mine);
  Settle();
  Idle();
  ASSERT_FALSE(mine->FMyBusinessArray.isEmpty());
  EXPECT_TRUE(MyReservationViewCell::IsCancellable(mine->FMyBusinessArray[0].toMap()));
}

}  // namespace
