/*
 * Checks the station map screen, the car route screen it leads to, the outlets map list and the
 * marker and position helpers they share. StationMapTest extends MainScreenTest. StationOne takes
 * the first station from StandIn's stations.json, and OpenStationMap builds a screen by name
 * through ScreenDirectory, pushes it on Main() and settles it. Tests install the recording
 * location, route planner or system services before the step that uses them, then drive the
 * screens with taps and delivered fixes and read back the labels, map contents and recorded
 * requests. StationMarkerTest and StationPositionTest call static helpers directly, with no
 * screen.
 */
#include <gtest/gtest.h>

#include "reservation/RouteAnnotation.h"
#include "reservation/RouteByCarViewController.h"
#include "reservation/ReservationSettings.h"
#include "reservation/ServiceOutletsMapListViewController.h"
#include "reservation/ServiceStationMapViewController.h"
#include "reservation/StationPosition.h"
#include "reservation/TTCustomAnnotationViewMK.h"
#include "platform/core/Geo.h"
#include "platform/services/DirectRoutePlanner.h"
#include "platform/services/RecordingLocation.h"
#include "platform/services/RecordingRoutePlanner.h"
#include "platform/services/RecordingSystem.h"
#include "platform/ui/AnnotationView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/MapView.h"
#include "platform/ui/UserActions.h"
#include "shell/ScreenDirectory.h"
#include "tests/support/GeoSupport.h"
#include "tests/support/MainScreenTest.h"

namespace {

using testing_support::MetresNorthOf;

class StationMapTest : public testing_support::MainScreenTest {
 protected:
  // Station 1 of the stand-in's outlets, as the server hands it out.
  QVariantMap StationOne() {
    // Each value() call on a missing key or index yields an empty value rather than failing, so a
    // changed data file shows up as empty fields in the assertions.
    const QVariantMap station =
        StandIn().LoadData(QStringLiteral("stations.json")).toMap().value(QStringLiteral("Stations")).toList().value(0).toMap();
    QVariantMap row;
    // Only these eight keys are copied. A key absent from the data is still inserted, holding an
    // invalid QVariant.
    for (const char* key : {"Id", "Title", "Tel", "Addr", "BusinessHours", "Traffic", "Latitude", "Longitude"})
      row.insert(QLatin1String(key), station.value(QLatin1String(key)));
    return row;
  }
  std::shared_ptr<ServiceStationMapViewController> OpenStationMap(const QVariantMap& station) {
    // The cast gives null if the directory built another type. EXPECT_TRUE records that as a
    // failure.
    auto page = std::dynamic_pointer_cast<ServiceStationMapViewController>(
        ScreenDirectory::Shared().Make(QStringLiteral("ServiceStationMapViewController"), station));
    EXPECT_TRUE(page);
    Main().PushViewController(page);
    // Settling after the push lets pending work run, so callers read the screen in its shown
    // state.
    Settle();
    return page;
  }
};

TEST_F(StationMapTest, StationMapShowsTheStationAndLeadsToTheRouteThatFollowsTheUser) {
  auto& location = platform::RecordingLocation::InstallNew();
  auto& planner = platform::RecordingRoutePlanner::InstallNew();
  const QVariantMap station = StationOne();
  auto page = OpenStationMap(station);
  ASSERT_EQ(Top<ServiceStationMapViewController>(), page);
  EXPECT_EQ(Title(), station.value("Title").toString());
  EXPECT_EQ(page->FTepLabel->Text(), QStringLiteral("电话:") + station.value("Tel").toString());
  EXPECT_EQ(page->FAddressLabel->Text(), QStringLiteral("地址:") + station.value("Addr").toString());
  EXPECT_EQ(page->FOfficeTimeLabel->Text(), QStringLiteral("办公时间:") + station.value("BusinessHours").toString());
  EXPECT_EQ(page->FBusLinesLabel->Text(), QStringLiteral("公交指南:") + station.value("Traffic").toString());
  EXPECT_FALSE(page->FShowBespeakView->isVisible());

  // Dereferencing the optional assumes the first station in the data has a usable position.
  const QGeoCoordinate at = *StationPosition(station);
  ASSERT_EQ(page->FMapView->Annotations().size(), 1);
  const auto marker = page->FMapView->Annotations()[0];
  EXPECT_EQ(marker->Coordinate(), at);
  EXPECT_EQ(marker->Subtitle(), station.value("Addr").toString());
  platform::AnnotationView* view = page->FMapView->ViewForAnnotation(marker);
  ASSERT_TRUE(dynamic_cast<TTCustomAnnotationViewMK*>(view));
  EXPECT_FALSE(view->IsEnabled());
  // The map opens on a 0.1 by 0.1 degree span centred on the station itself.
  EXPECT_EQ(page->FMapView->Region(), (platform::CoordinateRegion{at, 0.1, 0.1}));
  testing_support::WriteScreenshot(QStringLiteral("station-map"));

  // The route screen must share the station map's point annotation rather than build its own,
  // which is checked two lines below.
  platform::UserActions::Tap(page->FRouteButton);
  Settle();
  auto route = Top<RouteByCarViewController>();
  ASSERT_TRUE(route);
  EXPECT_EQ(Title(), QStringLiteral("自驾路线"));
  EXPECT_EQ(route->FPointAnnotation(), page->FPointAnnotation);

  // A fix 3 km off asks for the route from there.
  const QGeoCoordinate user = at.atDistanceAndAzimuth(3000, 225);
  location.Deliver(user);
  ASSERT_EQ(planner.Requests().size(), 1);
  EXPECT_EQ(planner.Requests()[0].start, user);
  // The route between the two points comes from DirectRoutePlanner. ASSERT_TRUE requires the
  // recorder to accept the answer for the waiting request.
  ASSERT_TRUE(planner.AnswerRoute(platform::DirectRoutePlanner().RouteBetween(user, at)));
  QList<int> types;
  // The cast assumes every annotation on the route map is a RouteAnnotation. A null from it would
  // crash here.
  for (const auto& a : route->FMapView->Annotations()) types << std::dynamic_pointer_cast<RouteAnnotation>(a)->type;
  EXPECT_EQ(types, (QList<int>{RouteAnnotation::Start, RouteAnnotation::DrivingStep, RouteAnnotation::End,
                               RouteAnnotation::DrivingStep}));
  EXPECT_EQ(route->FMapView->Overlays().size(), 1);
  testing_support::WriteScreenshot(QStringLiteral("route-by-car"));

  // 30 m on asks nothing; 60 m on asks again and refits.
  location.Deliver(MetresNorthOf(user, 30));
  EXPECT_EQ(planner.Requests().size(), 1);
  const QGeoCoordinate further = MetresNorthOf(user, 60);
  location.Deliver(further);
  ASSERT_EQ(planner.Requests().size(), 2);
  // The second request has not been answered yet, so the refit to enclose the new fix and the
  // station happens when the fix arrives, not when the route comes back.
  EXPECT_EQ(route->FMapView->Region(), *platform::CoordinateRegion::Enclosing({further, at}));
  EXPECT_TRUE(route->FMapView->ShowsUserLocation());

  // Back to the station map: following ends, and the late answer changes nothing.
  const auto drawn = route->FMapView->Annotations();
  Main().Back();
  Settle();
  EXPECT_EQ(Top<ServiceStationMapViewController>(), page);
  // Going back must stop location updates and hide the user dot. Otherwise the route screen would
  // keep following in the background.
  EXPECT_FALSE(location.IsRunning());
  EXPECT_FALSE(route->FMapView->ShowsUserLocation());
  ASSERT_TRUE(planner.AnswerRoute(platform::DirectRoutePlanner().RouteBetween(further, at)));
  EXPECT_EQ(route->FMapView->Annotations(), drawn);
}

// The recording system keeps every opened URL across both screens, so the count of 1 after the
// second tap shows that the refused number opened nothing.
TEST_F(StationMapTest, CallDialsOnlyANumberTheTelephoneCheckAccepts) {
  auto& system = platform::RecordingSystem::InstallNew();
  QVariantMap station = StationOne();
  auto page = OpenStationMap(station);
  platform::UserActions::Tap(page->FCallButton);
  ASSERT_EQ(system.OpenedUrls().size(), 1);
  EXPECT_EQ(system.OpenedUrls()[0].toString(), QStringLiteral("tel:") + station.value("Tel").toString());
  EXPECT_TRUE(AlertMessages().isEmpty());

  Main().Back();
  Settle();
  // Only Tel changes, so the refusal can only come from the telephone check on this value.
  station.insert(QStringLiteral("Tel"), QStringLiteral("0990-8664-0001"));
  page = OpenStationMap(station);
  platform::UserActions::Tap(page->FCallButton);
  EXPECT_EQ(system.OpenedUrls().size(), 1);
  EXPECT_TRUE(AlertMessages().isEmpty()) << "a number the check refuses says nothing";
}

// A desktop with nothing that places calls: the citizen gets the station's number to dial.
TEST_F(StationMapTest, ACallTheDeviceCannotPlaceShowsTheNumber) {
  auto& system = platform::RecordingSystem::InstallNew();
  // SetCanCall(false) makes the device report that it cannot place calls, so the screen alerts
  // instead of opening a tel: URL.
  system.SetCanCall(false);
  const QVariantMap station = StationOne();
  auto page = OpenStationMap(station);
  platform::UserActions::Tap(page->FCallButton);
  Settle();

  EXPECT_TRUE(system.OpenedUrls().isEmpty());
  EXPECT_EQ(AlertMessages(), QStringList{QStringLiteral("当前设备不能拨打电话，请用手机拨打") + station.value("Tel").toString()});
  platform::AlertView* alert = LastAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->Title(), QStringLiteral("提示"));
  testing_support::WriteScreenshot(QStringLiteral("station-map-cannot-call"));
  // Button 0 dismisses the alert. The empty message list afterwards shows the alert is gone, and
  // the station map stays on top.
  platform::UserActions::Tap(alert->ButtonAt(0));
  Settle();
  EXPECT_TRUE(AlertMessages().isEmpty());
  EXPECT_EQ(Top<ServiceStationMapViewController>(), page);
}

TEST_F(StationMapTest, StationWithoutPositionShowsNoMarkerAndTheDefaultPosition) {
  QVariantMap station = StationOne();
  // Both coordinates at zero count as no position, as StationPositionTest shows. A zero latitude
  // alone is accepted.
  station.insert(QStringLiteral("Latitude"), 0);
  station.insert(QStringLiteral("Longitude"), 0);
  station.remove(QStringLiteral("Traffic"));
  auto page = OpenStationMap(station);
  EXPECT_TRUE(page->FMapView->Annotations().isEmpty());
  EXPECT_EQ(page->FMapView->Region().center, ReservationSettings::DefaultPosition());
  // A missing text shows empty after its prefix.
  EXPECT_EQ(page->FBusLinesLabel->Text(), QStringLiteral("公交指南:"));

  auto& planner = platform::RecordingRoutePlanner::InstallNew();
  auto& location = platform::RecordingLocation::InstallNew();
  // ButtonDown is called directly instead of tapping. The route screen still opens, but with no
  // station position, a fix produces no route request.
  page->ButtonDown();
  Settle();
  ASSERT_TRUE(Top<RouteByCarViewController>());
  location.Deliver(QGeoCoordinate(30.60, -150.00));
  EXPECT_TRUE(planner.Requests().isEmpty());
}

TEST_F(StationMapTest, LongOpeningHoursPushTheMapsTopNotItsBottom) {
  QVariantMap station = StationOne();
  auto shortPage = OpenStationMap(station);
  const QRect shortMap = shortPage->FMapView->geometry();
  Main().Back();
  Settle();
  // This longer text wraps the office-time label onto more lines than the data file's hours do.
  station.insert(QStringLiteral("BusinessHours"),
                 QStringLiteral("周一至周五 9:00-12:00 13:30-17:00；周六 9:00-12:00；法定节假日休息，节后第一个工作日延时至18:30"));
  auto longPage = OpenStationMap(station);
  const QRect longMap = longPage->FMapView->geometry();
  EXPECT_GT(longPage->FOfficeTimeLabel->height(), shortPage->FOfficeTimeLabel->height());
  EXPECT_GT(longMap.top(), shortMap.top());
  // The map's bottom is fixed, so extra label height comes out of the map's top.
  EXPECT_EQ(longMap.bottom(), shortMap.bottom());
  // QRect::bottom() is top + height - 1, hence the +1. The labels are stacked with a 5-point gap:
  // a label ending at y 99 puts the next at 105.
  EXPECT_EQ(longPage->FBusLinesLabel->y(), longPage->FOfficeTimeLabel->geometry().bottom() + 1 + 5);
  EXPECT_EQ(longMap.top(), longPage->FBusLinesLabel->geometry().bottom() + 1 + 5);
}

TEST_F(StationMapTest, OutletsMapLeavesUnpositionedStationsOffAndOpensTheFirstOfATappedName) {
  QVariantMap first = StationOne();
  // The twin shares first's Title but has another Tel and latitude, so it tells apart which
  // station a tap by name opens.
  QVariantMap twin = first;
  twin.insert(QStringLiteral("Tel"), QStringLiteral("0990-86649999"));
  twin.insert(QStringLiteral("Latitude"), 30.70);
  QVariantMap nowhere = first;
  nowhere.insert(QStringLiteral("Title"), QStringLiteral("无坐标站"));
  nowhere.insert(QStringLiteral("Latitude"), 0);
  nowhere.insert(QStringLiteral("Longitude"), 0);
  QVariantMap other = first;
  other.insert(QStringLiteral("Title"), QStringLiteral("松屏车管分所"));
  other.insert(QStringLiteral("Latitude"), 30.62);
  other.insert(QStringLiteral("Longitude"), -149.969);

  auto outlets = std::dynamic_pointer_cast<ServiceOutletsMapListViewController>(ScreenDirectory::Shared().Make(
      QStringLiteral("ServiceOutletsMapListViewController"), QVariantList{first, nowhere, twin, other}));
  ASSERT_TRUE(outlets);
  Main().PushViewController(outlets);
  Settle();
  ASSERT_EQ(outlets->FAnnotationsArray.size(), 3);
  EXPECT_EQ(outlets->FMapView->Annotations().size(), 3);
  QList<QGeoCoordinate> placed;
  for (const auto& a : outlets->FAnnotationsArray) placed << a->Coordinate();
  // The region must enclose exactly the placed coordinates. The unpositioned station's zero point
  // must not stretch it.
  EXPECT_EQ(outlets->FMapView->Region(), *platform::CoordinateRegion::Enclosing(placed));
  // The easternmost station's name box and the northernmost pin show whole.
  for (const auto& a : outlets->FAnnotationsArray) {
    platform::AnnotationView* view = outlets->FMapView->ViewForAnnotation(a);
    ASSERT_TRUE(view);
    EXPECT_TRUE(outlets->FMapView->rect().contains(view->geometry())) << a->Title().toStdString();
    for (QWidget* part : view->AccessoryViews())
      EXPECT_TRUE(outlets->FMapView->rect().contains(part->geometry())) << a->Title().toStdString();
  }
  testing_support::WriteScreenshot(QStringLiteral("outlets-map"));

  // The twin's marker opens the first station of that name.
  platform::AnnotationView* twinView = outlets->FMapView->ViewForAnnotation(outlets->FAnnotationsArray[1]);
  ASSERT_TRUE(twinView && twinView->IsEnabled());
  // The tap goes to the map at the marker's centre, so it passes through the map's own hit
  // testing.
  platform::UserActions::Tap(outlets->FMapView, twinView->geometry().center());
  Settle();
  auto opened = Top<ServiceStationMapViewController>();
  ASSERT_TRUE(opened);
  // The Tel shows that lookup by the tapped title takes the first station of that name, not the
  // twin.
  EXPECT_EQ(opened->FServiceStationDictionary.value("Tel"), first.value("Tel"));
  EXPECT_TRUE(outlets->FMapView->SelectedAnnotations().isEmpty());
}

TEST_F(StationMapTest, OutletsWithoutAnyPositionLeaveTheRegionAlone) {
  QVariantMap nowhere = StationOne();
  nowhere.insert(QStringLiteral("Latitude"), 0);
  nowhere.insert(QStringLiteral("Longitude"), 0);
  // The screen is built directly rather than through ScreenDirectory. View() forces its view to
  // load after the data is set.
  auto outlets = std::make_shared<ServiceOutletsMapListViewController>(QStringLiteral("ServiceOutletsMapListViewController"));
  outlets->SetServiceOutletsData({nowhere});
  outlets->View();
  EXPECT_TRUE(outlets->FMapView->Annotations().isEmpty());
  // With nothing to enclose, the map keeps a region with positive spans rather than collapsing to
  // zero.
  EXPECT_GT(outlets->FMapView->Region().latitudeDelta, 0);
  EXPECT_GT(outlets->FMapView->Region().longitudeDelta, 0);
}

TEST(StationMarkerTest, NameBoxGrowsByNinetyPointLines) {
  const struct {
    double width;
    int lines;
    double box;
    double body;
  } cases[] = {{200, 3, 46, 100}, {90, 1, 22, 100}, {30, 1, 22, 40}, {91, 2, 34, 100}, {0, 0, 10, 10}};
  for (const auto& c : cases) {
    const auto box = TTCustomAnnotationViewMK::NameBoxFor(c.width);
    EXPECT_EQ(box.lines, c.lines) << c.width;
    EXPECT_EQ(box.boxHeight, c.box) << c.width;
    EXPECT_EQ(box.bodyWidth, c.body) << c.width;
  }
  // A text height of 36 is 12 per line times the 3 lines that width 200 needs.
  EXPECT_EQ(TTCustomAnnotationViewMK::NameBoxFor(200).textHeight, 36);
}

TEST(StationMarkerTest, HeadOfficeGetsItsOwnMarkerAndTheBoxSitsBesideThePin) {
  // Only the title decides the marker image: the head office title gets its own, and any other
  // title gets the branch icon.
  TTCustomAnnotationViewMK head(nullptr, QStringLiteral("车管所本部"), QStringLiteral("车管所本部"), 2);
  TTCustomAnnotationViewMK branch(nullptr, QStringLiteral("石苑车管分所"), QStringLiteral("石苑车管分所"), 2);
  EXPECT_EQ(head.ImageName(), QStringLiteral("网点地图-总部标记.png"));
  EXPECT_EQ(branch.ImageName(), QStringLiteral("网点_选择网点_网点坐标图标.png"));
  ASSERT_FALSE(branch.GetImage().IsNull());
  const QSizeF image = branch.GetImage().Size();
  // The view is a quarter of the image size. Its centre offset of an eighth of the image height is
  // half the view's height, which lifts the pin so its foot sits on the coordinate.
  EXPECT_EQ(branch.size(), QSize(image.width() / 4, image.height() / 4));
  EXPECT_EQ(branch.CenterOffset(), QPointF(0, -image.height() / 8));

  const auto accessories = branch.AccessoryViews();
  ASSERT_EQ(accessories.size(), 2);
  // The name width is measured in the 10-point system font, the font used for sizing the name box.
  const double w = TTCustomAnnotationViewMK::getsize(QStringLiteral("石苑车管分所"), platform::SystemFont(10), 0).width();
  const auto box = TTCustomAnnotationViewMK::NameBoxFor(w);
  EXPECT_EQ(accessories[1]->size(), QSize(box.bodyWidth, box.boxHeight));
  // The first accessory starts at half the view's width, beside the pin rather than over it.
  EXPECT_EQ(accessories[0]->x(), static_cast<int>(image.width() / 8));
  EXPECT_EQ(TTCustomAnnotationViewMK::getsize(QString(), platform::SystemFont(10), 0), QSizeF(0, 0));
}

TEST(StationPositionTest, ReadsFloatsAndRefusesWhatIsNoPosition) {
  const auto at = StationPosition({{"Latitude", 30.688}, {"Longitude", QStringLiteral("-149.897")}});
  ASSERT_TRUE(at);
  // Coordinates are read as float and widened, so they are compared with the float-rounded value.
  // 30.688 as a double would not match.
  EXPECT_DOUBLE_EQ(at->latitude(), static_cast<double>(30.688f));
  EXPECT_DOUBLE_EQ(at->longitude(), static_cast<double>(-149.897f));
  EXPECT_TRUE(StationPosition({{"Latitude", 0}, {"Longitude", -149.9}}));
  const QVariantMap none[] = {
      {},
      {{"Latitude", 30.6}},
      {{"Latitude", 0}, {"Longitude", QStringLiteral("0")}},
      {{"Latitude", QVariant::fromValue(nullptr)}, {"Longitude", -149.9}},
      {{"Latitude", QStringLiteral("北纬30度")}, {"Longitude", -149.9}},
  };
  // The refused cases are: no keys, a missing longitude, both zero (even as text), a null value,
  // and text that is not a number.
  for (const QVariantMap& station : none) EXPECT_FALSE(StationPosition(station));
}

}  // namespace
