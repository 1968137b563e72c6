#pragma once

#include <QGeoCoordinate>
#include <memory>

#include "reservation/BookingOfficesViewController.h"
#include "reservation/SelectServiceStationViewController.h"
#include "platform/services/RecordingLocation.h"
#include "platform/ui/LoadingOverlay.h"
#include "tests/support/GeoSupport.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

// The last steps of an office booking as a citizen takes them, for fixtures built on
// MainScreenTest: from the station choice on top, a first position by the southern station, the
// first station of the list, tomorrow's first slot and submit.
template <class Fixture>
class OfficeBookingSteps : public Fixture {
 protected:
  // Lets a pushed screen load and its requests answer.
  bool Idle() {
    this->Settle();
    const bool idle = RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
    this->Settle();
    return idle;
  }

  // The booking page once the office has answered the booking (its success panel up, or an alert
  // saying why not); null when the station choice is not on top or a step found nothing to take.
  std::shared_ptr<BookingOfficesViewController> BookAtTheFirstStation(platform::RecordingLocation& location) {
    auto stations = this->template Top<SelectServiceStationViewController>();
    if (!stations) return nullptr;
    location.Deliver(MetresNorthOf(QGeoCoordinate(30.5800, -149.9350), 900));
    if (!Idle() || stations->FServiceStationMutableArray.isEmpty()) return nullptr;
    stations->DidSelectRow(stations->FServiceStationTableView, {0, 0});
    Idle();
    auto booking = this->template Top<BookingOfficesViewController>();
    if (!booking || booking->FTomorrowBookingOfficesTimesArray.isEmpty()) return nullptr;
    booking->SelectItemWithDaysType(1, 0, true);
    booking->SubimtButtonDown();
    RunUntil([&] { return !booking->FBookingOfficesSuccessView.isNull() || !Fixture::AlertMessages().isEmpty(); });
    return booking;
  }
};

}  // namespace testing_support
