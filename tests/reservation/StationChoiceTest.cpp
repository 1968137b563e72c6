/*
 * Tests two station-choice pages and the booking page after them, with the server replies
 * overridden and a recording location source. The office page asks /api/BookingApi once per load
 * and measures each station from the first fix in whole kilometres rounded half up. It orders
 * stations by that distance, then by more remaining capacity, and refuses any station with none
 * left. Stations without a position get no distance and no route. PlacedByReply swaps in the
 * reply's own coordinates and records the page's choice in chosen_ instead of pushing a page.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "reservation/ReseBookingViewController.h"
#include "reservation/ReseEditData.h"
#include "reservation/ReseSelectStationViewController.h"
#include "reservation/ReservationSettings.h"
#include "reservation/SelectServiceStationViewController.h"
#include "reservation/ServiceStationTableViewCell.h"
#include "platform/core/Values.h"
#include "platform/services/LocationManager.h"
#include "platform/services/RecordingLocation.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointAnnotation.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "tests/support/GeoSupport.h"
#include "tests/support/MainScreenTest.h"

using testing_support::MetresNorthOf;
using testing_support::RunUntil;

namespace {

const QGeoCoordinate kUser(30.5, -150.0);  // exact as floats

// What the recording next callback last received; count tells how many times the page chose a
// station.
struct Chosen {
  QVariantMap row;
  std::shared_ptr<platform::PointAnnotation> station;
  int count = 0;
};

class StationChoiceTest : public testing_support::MainScreenTest {
 protected:
  // The location recorder is installed after the base setup and before any page opens, so each
  // page locates through it.
  void SetUp() override {
    MainScreenTest::SetUp();
    location_ = &platform::RecordingLocation::InstallNew();
  }

  // The office page with its own row, except that the stations stand where the reply says and
  // the next page is only recorded.
  StationChoiceTwin PlacedByReply() {
    // Starting from OfficeTwin keeps the office page's other behaviour. The identity row function
    // makes each reply entry the row unchanged, so its Latitude and Longitude place the station.
    // The next callback captures the fixture, so it must not outlive the test.
    StationChoiceTwin twin = SelectServiceStationViewController::OfficeTwin();
    twin.row = [](const QVariantMap& entry) { return entry; };
    twin.next = [this](SelectServiceStationViewController&, const QVariantMap& row,
                       const std::shared_ptr<platform::PointAnnotation>& station) {
      chosen_.row = row;
      chosen_.station = station;
      ++chosen_.count;
    };
    return twin;
  }
  // The point at least `metres` north of the user once read as 32-bit floats, as the page reads it.
  static QGeoCoordinate FloatMetresNorth(double metres) {
    // Latitude is rounded to float and then stepped up one float at a time until the float point
    // is far enough. Without this, rounding can land just short: a station meant to be 1500 m away
    // could measure 1499.x m and show 1 km instead of 2.
    const QGeoCoordinate near = MetresNorthOf(kUser, metres);
    float latitude = static_cast<float>(near.latitude());
    const float longitude = static_cast<float>(kUser.longitude());
    while (platform::DistanceInMetres(kUser, QGeoCoordinate(latitude, longitude)) < metres)
      latitude = std::nextafter(latitude, 90.0f);
    return QGeoCoordinate(latitude, longitude);
  }
  // One reply row for /api/BookingApi: id, remaining capacity, name "站" plus the id, and a
  // position the given distance north of the user.
  static QVariantMap Entry(int id, double metresNorth, int left) {
    const QGeoCoordinate at = FloatMetresNorth(metresNorth);
    return {{"CentreId", id}, {"RemainingCap", left}, {"Name", QStringLiteral("站%1").arg(id)},
            {"Latitude", at.latitude()}, {"Longitude", at.longitude()}};
  }
  // Every request to the office endpoint gets this success reply carrying caps as AllCaps.
  void ServeCaps(const QVariantList& caps) {
    StandIn().Override(QStringLiteral("/api/BookingApi"), platform::SimResponse::Json(QVariantMap{
                                                              {"IsSuccess", true}, {"Message", QString()}, {"AllCaps", caps}}));
  }
  // The applicant map feeds the request. The tests show "23" sent as serviceTypeId and the
  // applicant's PlateTypes as noPlateTypeId, or "0" when the key is absent.
  std::shared_ptr<SelectServiceStationViewController> Open(StationChoiceTwin twin, const QVariantMap& applicant = {}) {
    auto page = std::make_shared<SelectServiceStationViewController>(
        AppDelegate::GetxibFileNameWithName(QStringLiteral("SelectServiceStationViewController")), std::move(twin));
    page->SetBusinessID(QStringLiteral("2"), QStringLiteral("23"), applicant);
    Main().PushViewController(page);
    Settle();
    return page;
  }
  bool Loaded() {
    // The comma expression runs pending events only after the overlays are gone, then returns
    // RunUntil's result.
    return RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); }) && (ProcessEvents(), true);
  }
  static void ProcessEvents() { testing_support::ProcessEvents(); }
  static QString CellText(SelectServiceStationViewController& page, int row, int tag) {
    auto* cell = page.FServiceStationTableView->CellForRow({0, row});
    auto* label = cell ? platform::ViewWithTag<platform::Label>(cell->ContentView(), tag) : nullptr;
    // "<no cell>" differs from any label text, including empty, so a missing cell or label fails
    // the comparison visibly.
    return label ? label->Text() : QStringLiteral("<no cell>");
  }
  static bool Highlighted(SelectServiceStationViewController& page, int row) {
    auto* cell = page.FServiceStationTableView->CellForRow({0, row});
    // Highlighted means the on mark shows and the off mark is hidden; a missing cell counts as not
    // highlighted.
    return cell && platform::ViewWithTag(cell->ContentView(), ServiceStationTableViewCell::kOnMark)->isVisible() &&
           !platform::ViewWithTag(cell->ContentView(), ServiceStationTableViewCell::kOffMark)->isVisible();
  }
  static QStringList Ids(const SelectServiceStationViewController& page) {
    QStringList ids;
    // CentreId values in the page's current row order, compared against the expected sorted order.
    for (const QVariant& row : page.FServiceStationMutableArray) ids << platform::TextOf(row.toMap().value("CentreId"));
    return ids;
  }

  platform::RecordingLocation* location_ = nullptr;
  Chosen chosen_;
};

// Worked rounding: 1499 m shows 1 km, 1500 m shows 2 km, and 400 m shows 0 km; Kilometres(2499.9)
// stays 2.
TEST_F(StationChoiceTest, DistancesAreWholeKilometresRoundedHalfUp) {
  struct Case { double metres; const char* shown; };
  for (const Case c : {Case{1499, "距离:1 Km"}, Case{1500, "距离:2 Km"}, Case{400, "距离:0 Km"}}) {
    SCOPED_TRACE(c.metres);
    ServeCaps({Entry(1, c.metres, 3)});
    auto page = Open(PlacedByReply());
    location_->Deliver(kUser);
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(CellText(*page, 0, ServiceStationTableViewCell::kDistance), QString::fromUtf8(c.shown));
    // Each case opens a fresh page, so the previous one is popped first.
    Main().Back();
    Settle();
  }
  EXPECT_EQ(SelectServiceStationViewController::Kilometres(2499.9), 2);
}

// A station the reply gives no position (null, missing, or 0, 0) is not measured from 0, 0: both
// twins show it without a distance of its own ("距离:0 Km"), like the booking page after them,
// which draws no route to it either. Texts of numbers are positions like numbers.
TEST_F(StationChoiceTest, AStationWithoutAPositionGetsNoDistanceOnEitherTwinOrTheBookingPage) {
  const QGeoCoordinate twoKm = FloatMetresNorth(2000);
  const QVariant null = platform::Null();
  struct Case {
    QVariant latitude, longitude;  // invalid: the key is missing
    const char* shown;
  };
  // Three ways of giving no position (null, missing key, 0 and 0), then a position sent as text
  // strings about 2 km north.
  const Case cases[] = {
      {null, null, "距离:0 Km"},
      {QVariant(), QVariant(), "距离:0 Km"},
      {0, 0, "距离:0 Km"},
      {QString::number(twoKm.latitude(), 'g', 10), QString::number(twoKm.longitude(), 'g', 10), "距离:2 Km"},
  };
  QVariantList stations;
  QVariantList caps;
  for (int i = 0; i < 4; ++i) {
    QVariantMap station{{"Id", i + 1}, {"Title", QStringLiteral("站%1").arg(i + 1)}, {"Addr", QStringLiteral("路%1号").arg(i + 1)}, {"LastCount", 5}};
    QVariantMap cap{{"CentreId", i + 1}, {"RemainingCap", 5}};
    // An invalid case value leaves both keys out of the row, which is the "missing" case.
    if (cases[i].latitude.isValid()) {
      station.insert("Latitude", cases[i].latitude);
      station.insert("Longitude", cases[i].longitude);
      cap.insert("Latitude", cases[i].latitude);
      cap.insert("Longitude", cases[i].longitude);
    }
    stations << station;
    caps << cap;
  }

  ServeCaps(caps);
  auto office = Open(PlacedByReply());
  location_->Deliver(kUser);
  ASSERT_TRUE(Loaded());
  for (int i = 0; i < 4; ++i) {
    // The office page sorts its rows, so each row's case is found through its CentreId rather than
    // its index.
    const QVariantMap row = office->FServiceStationMutableArray.value(i).toMap();
    EXPECT_EQ(CellText(*office, i, ServiceStationTableViewCell::kDistance), QString::fromUtf8(cases[row.value("CentreId").toInt() - 1].shown))
        << "office row " << i;
  }
  Main().Back();
  Settle();

  StandIn().Override(QStringLiteral("/api/bookingapi/GetBookingCaps"),
                     platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"Message", QString()}, {"Data", stations}}));
  // The calendar page reads the service from the shared record, which is set here before it loads.
  ReseEditData::ShareReseEditData()->FBusinessIDString = QStringLiteral("54");
  auto calendar = std::make_shared<ReseSelectStationViewController>(
      AppDelegate::GetxibFileNameWithName(QStringLiteral("ReseSelectStationViewController")));
  Main().PushViewController(calendar);
  Settle();
  location_->Deliver(kUser);
  ASSERT_TRUE(Loaded());
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CellText(*calendar, i, ServiceStationTableViewCell::kDistance), QString::fromUtf8(cases[i].shown));
    // The calendar page keeps the reply order, and only the station with a usable position gains a
    // Distance key.
    EXPECT_EQ(calendar->FServiceStationMutableArray.value(i).toMap().contains("Distance"), i == 3);
  }
  // Row 0 is the station with a null position; its booking page must show 0 km and hold an invalid
  // coordinate.
  calendar->DidSelectRow(calendar->FServiceStationTableView, {0, 0});
  Settle();
  auto booking = Top<ReseBookingViewController>();
  ASSERT_TRUE(booking);
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(booking->FDistanceLabel->Text(), QStringLiteral("距离:0Km"));
  EXPECT_FALSE(booking->FPointAnnotation->Coordinate().isValid()) << "no route goes towards 0, 0";
  Main().BackRootView(false);
  Settle();
  // This fixture's teardown does not release the shared record, so the test releases it itself.
  ReseEditData::DeallocReseEditData();
}

TEST_F(StationChoiceTest, OfficeOrderIsNearestThenMoreLeftAndEqualRowsReversed) {
  // 2.3 km with 5 left and 1.7 km with 8 left both show 2 km: 8 left comes first. Stations 3 and
  // 4 are equal in both and come out in the reverse of the server's order.
  ServeCaps({Entry(1, 2300, 5), Entry(2, 1700, 8), Entry(3, 700, 4), Entry(4, 700, 4), Entry(5, 9000, 50)});
  // Expected order: stations 3 and 4 at 700 m round to 1 km and come first, reversed. Station 2 (8
  // left) then comes before station 1 (5 left), both at 2 km, and station 5 at 9 km comes last.
  // The first row starts highlighted.
  auto page = Open(PlacedByReply());
  location_->Deliver(kUser);
  location_->Deliver(MetresNorthOf(kUser, 5000));  // only the first fix counts
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(Ids(*page), (QStringList{"4", "3", "2", "1", "5"}));
  // One request despite the second fix: a fix after the first causes no reload.
  EXPECT_EQ(StandIn().RequestsTo(QStringLiteral("/api/BookingApi")).size(), 1u);
  EXPECT_TRUE(Highlighted(*page, 0));
  EXPECT_FALSE(Highlighted(*page, 1));
}

// Choosing a station with 0 left raises the refusal alert, calls next zero times, keeps the
// selected index at 0 and leaves row 0 highlighted.
TEST_F(StationChoiceTest, AStationWithNoneLeftIsRefusedAndTheHighlightStays) {
  ServeCaps({Entry(1, 100, 6), Entry(2, 200, 0)});
  auto page = Open(PlacedByReply());
  location_->Deliver(kUser);
  ASSERT_TRUE(Loaded());
  page->DidSelectRow(page->FServiceStationTableView, {0, 1});
  EXPECT_EQ(AlertMessages(), QStringList{QStringLiteral("预约数为0,无法继续预约！")});
  EXPECT_EQ(chosen_.count, 0);
  EXPECT_EQ(page->FSelectItemIDInteger, 0);
  EXPECT_TRUE(Highlighted(*page, 0));

  page->DidSelectRow(page->FServiceStationTableView, {0, 0});
  ASSERT_EQ(chosen_.count, 1);
  EXPECT_EQ(platform::IntValue(chosen_.row.value("CentreId")), 1);
  // The station annotation carries the reply's position read as floats, matching the point the
  // page measured from.
  EXPECT_EQ(chosen_.station->Coordinate(), QGeoCoordinate(static_cast<float>(chosen_.row.value("Latitude").toDouble()),
                                                          static_cast<float>(chosen_.row.value("Longitude").toDouble())));
  EXPECT_FALSE(page->FisSelectItemBool);
}

TEST_F(StationChoiceTest, OfficeRowAsksByServiceAndPlateTypeAndPlacesStationsFromTheCoordinatesFile) {
  // Centre 99 is not in the coordinates file: no name, 0 km, among the nearest; no position to
  // route towards.
  ServeCaps({QVariantMap{{"CentreId", 1}, {"RemainingCap", 12}}, QVariantMap{{"CentreId", 99}, {"RemainingCap", 3}}});
  StationChoiceTwin twin = SelectServiceStationViewController::OfficeTwin();
  twin.next = PlacedByReply().next;
  auto page = Open(twin, {{"Name", "x"}, {"PlateTypes", 2}});
  // The fix is placed so that station 1 is expected to show 4 km, meaning its distance rounds half
  // up to 4.
  location_->Deliver(MetresNorthOf(QGeoCoordinate(30.6880f, -149.8970f), 3600));
  ASSERT_TRUE(Loaded());
  const auto asked = StandIn().RequestsTo(QStringLiteral("/api/BookingApi")).back();
  EXPECT_EQ(asked.Query("serviceTypeId"), QStringLiteral("23"));
  EXPECT_EQ(asked.Query("noPlateTypeId"), QStringLiteral("2"));
  // Centre 99 has no position, shows 0 km and so sorts ahead of station 1.
  EXPECT_EQ(Ids(*page), (QStringList{"99", "1"}));
  EXPECT_EQ(CellText(*page, 0, ServiceStationTableViewCell::kName), QString());
  EXPECT_EQ(CellText(*page, 0, ServiceStationTableViewCell::kDistance), QStringLiteral("距离:0 Km"));
  EXPECT_EQ(CellText(*page, 1, ServiceStationTableViewCell::kName), QStringLiteral("Veskor市车辆管理所"));
  EXPECT_EQ(CellText(*page, 1, ServiceStationTableViewCell::kAddress), QStringLiteral("Veskor枫原区檀青路二段18号"));
  EXPECT_EQ(CellText(*page, 1, ServiceStationTableViewCell::kDistance), QStringLiteral("距离:4 Km"));
  EXPECT_EQ(CellText(*page, 1, ServiceStationTableViewCell::kCount), QStringLiteral("12"));
  // Choosing centre 99 hands on a station with an invalid coordinate, so no route is drawn towards
  // it.
  page->DidSelectRow(page->FServiceStationTableView, {0, 0});
  ASSERT_EQ(chosen_.count, 1);
  EXPECT_FALSE(chosen_.station->Coordinate().isValid());
}

TEST_F(StationChoiceTest, LocationRefusedMeasuresFromTheDefaultPosition) {
  // Services off: the office page loads at once without a position, then again after the failure.
  location_->SetServicesEnabled(false);
  const QGeoCoordinate centre = ReservationSettings::DefaultPosition();
  const QGeoCoordinate at = MetresNorthOf(centre, 6000);
  ServeCaps({QVariantMap{{"CentreId", 1}, {"RemainingCap", 1}, {"Latitude", at.latitude()}, {"Longitude", at.longitude()}}});
  auto page = Open(PlacedByReply(), {{"Name", "x"}});
  ASSERT_TRUE(RunUntil([this] { return StandIn().RequestsTo(QStringLiteral("/api/BookingApi")).size() == 2; }));
  ASSERT_TRUE(Loaded());
  // The first request shows noPlateTypeId "0" because the applicant map has no PlateTypes.
  EXPECT_EQ(StandIn().RequestsTo(QStringLiteral("/api/BookingApi")).front().Query("noPlateTypeId"), QStringLiteral("0"));
  EXPECT_EQ(AlertMessages(), QStringList{QStringLiteral("定位失败，请重新开启定位服务。")});
  // After the failure the page measures from the default position: a station 6000 m north of it
  // shows 6 km. The distance filter is expected to be 1000.
  EXPECT_EQ(page->FSelfLocation, centre);
  EXPECT_EQ(CellText(*page, 0, ServiceStationTableViewCell::kDistance), QStringLiteral("距离:6 Km"));
  EXPECT_EQ(page->FLocationManager()->DistanceFilter(), 1000);
}

}  // namespace
