/*
 * Tests the drive-route page on its own with a recording location source and a recording route
 * planner installed. The page starts centred on the station and locating. A first fix, or a later
 * one that moved at least 50 metres, sends one route request from the user to the station. An
 * answered route becomes start, step, end and way-point annotations plus a single polyline, while
 * an error code clears them and an unsendable search alerts. The tests also check that leaving or
 * destroying the page stops locating and drops late answers, and how resource paths in the map
 * bundle are formed.
 */
#include <gtest/gtest.h>

#include "reservation/DrivingRouteDisplay.h"
#include "reservation/RouteAnnotation.h"
#include "reservation/RouteByCarViewController.h"
#include "platform/core/Images.h"
#include "platform/core/Log.h"
#include "platform/services/DirectRoutePlanner.h"
#include "platform/services/LocationManager.h"
#include "platform/services/RecordingLocation.h"
#include "platform/services/RecordingRoutePlanner.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/AnnotationView.h"
#include "platform/ui/MapView.h"
#include "platform/ui/Polyline.h"
#include "platform/ui/PolylineView.h"
#include "tests/support/GeoSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::MetresNorthOf;

// The station given to the page as its destination, and the user's first fix; the tests use only
// their relation through the page.
const QGeoCoordinate kStation(30.6880, -149.8970);
const QGeoCoordinate kUser(30.6700, -149.9200);

// The route page on its own (no main view controller), its view loaded.
class RouteDisplayTest : public testing::Test {
 protected:
  // The recorders are installed before the page is made, so the page's locating and route requests
  // reach them. Loading the view and running both appear callbacks is what starts locating.
  void SetUp() override {
    location_ = &platform::RecordingLocation::InstallNew();
    planner_ = &platform::RecordingRoutePlanner::InstallNew();
    page_ = std::make_shared<RouteByCarViewController>(QStringLiteral("RouteByCarViewController"));
    page_->SetPointAnnotation(std::make_shared<platform::PointAnnotation>(kStation, QStringLiteral("石苑车管分所")));
    page_->View();
    page_->viewWillAppear(false);
    page_->viewDidAppear(false);
  }
  // Alerts left open would show up in the next test's VisibleAlerts checks.
  void TearDown() override {
    for (platform::AlertView* alert : platform::AlertView::VisibleAlerts()) alert->DismissWithClickedButtonIndex(0, false);
  }

  platform::MapView& Map() { return *page_->FMapView; }
  // Any annotation that is not a RouteAnnotation becomes a null entry, keeping indexes aligned
  // with the map's own order.
  QList<std::shared_ptr<RouteAnnotation>> Marks() {
    QList<std::shared_ptr<RouteAnnotation>> marks;
    for (const auto& a : Map().Annotations()) marks << std::dynamic_pointer_cast<RouteAnnotation>(a);
    return marks;
  }
  // A route computed locally between the given point and the station. The tests index its steps[0]
  // and steps[1], and remove the last step to get a one-step route.
  static platform::DrivingRoute Direct(const QGeoCoordinate& from) {
    return platform::DirectRoutePlanner().RouteBetween(from, kStation);
  }

  platform::RecordingLocation* location_ = nullptr;
  platform::RecordingRoutePlanner* planner_ = nullptr;
  std::shared_ptr<RouteByCarViewController> page_;
};

// Zero deltas: the region is only the station point until a fix lets the page fit both ends.
TEST_F(RouteDisplayTest, PageStartsCentredOnTheStationAndLocating) {
  EXPECT_EQ(Map().Region().center, kStation);
  EXPECT_EQ(Map().Region().latitudeDelta, 0);
  EXPECT_EQ(Map().Region().longitudeDelta, 0);
  EXPECT_TRUE(location_->IsRunning());
  EXPECT_TRUE(Map().ShowsUserLocation());
  EXPECT_EQ(Map().GetMapType(), platform::MapView::MapTypeStandard);
}

// Worked numbers for the 50-metre rule: a fix 49 m away sends nothing and leaves the region, while
// one 50 m away sends a second request and refits around the new fix and the station.
TEST_F(RouteDisplayTest, FiftyMetreRuleAsksAgainAndRefits) {
  location_->Deliver(kUser);  // the first fix always asks
  ASSERT_EQ(planner_->Requests().size(), 1);
  EXPECT_EQ(planner_->Requests()[0].start, kUser);
  EXPECT_EQ(planner_->Requests()[0].end, kStation);
  EXPECT_EQ(Map().UserLocation(), kUser);
  // Enclosing returns an optional-like value that is dereferenced here; the page is expected to
  // use the same fitting.
  const auto fitted = platform::CoordinateRegion::Enclosing({kUser, kStation});
  EXPECT_EQ(Map().Region(), *fitted);

  location_->Deliver(MetresNorthOf(kUser, 49));
  EXPECT_EQ(planner_->Requests().size(), 1);
  EXPECT_EQ(Map().Region(), *fitted);

  const QGeoCoordinate moved = MetresNorthOf(kUser, 50);
  location_->Deliver(moved);
  ASSERT_EQ(planner_->Requests().size(), 2);
  EXPECT_EQ(planner_->Requests()[1].start, moved);
  EXPECT_EQ(Map().Region(), *platform::CoordinateRegion::Enclosing({moved, kStation}));
}

// A two-step route with one way point gives five annotations in map order: start, first step, end
// at the station, the second step titled "到达终点", then the way point. Step arrows turn by direction
// × 30 degrees.
TEST_F(RouteDisplayTest, RouteDrawsStartStepsEndWayPointsAndOneLine) {
  location_->Deliver(kUser);
  platform::DrivingRoute route = Direct(kUser);
  route.wayPoints.append({QGeoCoordinate(30.68, -149.91), QStringLiteral("檀青路口")});
  ASSERT_TRUE(planner_->AnswerRoute(route));

  const auto marks = Marks();
  ASSERT_EQ(marks.size(), 5);
  EXPECT_EQ(marks[0]->type, RouteAnnotation::Start);
  EXPECT_EQ(marks[0]->Title(), QStringLiteral("起点"));
  EXPECT_EQ(marks[1]->type, RouteAnnotation::DrivingStep);
  EXPECT_EQ(marks[1]->degree, route.steps[0].direction * 30);
  EXPECT_EQ(marks[2]->type, RouteAnnotation::End);
  EXPECT_EQ(marks[2]->Coordinate(), kStation);
  EXPECT_EQ(marks[3]->Title(), QStringLiteral("到达终点"));
  EXPECT_EQ(marks[4]->type, RouteAnnotation::WayPoint);
  EXPECT_EQ(marks[4]->Title(), QStringLiteral("檀青路口"));

  // Views from the map resources; a start pin stands on its point.
  platform::AnnotationView* start = Map().ViewForAnnotation(marks[0]);
  ASSERT_TRUE(start);
  EXPECT_EQ(start->ReuseIdentifier(), QStringLiteral("start_node"));
  EXPECT_TRUE(start->ImageName().endsWith(QStringLiteral("icon_nav_start.png")));
  EXPECT_FALSE(start->GetImage().IsNull());
  // Raising the image by half its height puts the pin's bottom edge on the coordinate.
  EXPECT_EQ(start->CenterOffset(), QPointF(0, -start->height() / 2.0));
  EXPECT_TRUE(start->CanShowCallout());

  ASSERT_EQ(Map().Overlays().size(), 1);
  auto line = std::dynamic_pointer_cast<platform::Polyline>(Map().Overlays()[0]);
  ASSERT_TRUE(line);
  // One overlay joins the points of every step in order, rather than one line per step.
  EXPECT_EQ(line->Points().size(), route.steps[0].points.size() + route.steps[1].points.size());
  const platform::OverlayView* look = Map().ViewForOverlay(line);
  ASSERT_TRUE(look);
  EXPECT_EQ(look->FillColor(), QColor(0, 255, 255));
  EXPECT_EQ(look->StrokeColor().blue(), 255);
  EXPECT_NEAR(look->StrokeColor().alphaF(), 0.7, 0.01);
  EXPECT_EQ(look->LineWidth(), 3);

  testing_support::WriteScreenshot(QStringLiteral("route-display"), page_->View());
}

// With a single step, only the start and that step are placed, with no end mark.
TEST_F(RouteDisplayTest, OneStepRouteHasNoEndMark) {
  location_->Deliver(kUser);
  platform::DrivingRoute route = Direct(kUser);
  route.steps.removeLast();
  ASSERT_TRUE(planner_->AnswerRoute(route));
  const auto marks = Marks();
  ASSERT_EQ(marks.size(), 2);
  EXPECT_EQ(marks[0]->type, RouteAnnotation::Start);
  EXPECT_EQ(marks[1]->type, RouteAnnotation::DrivingStep);
}

// Direction 3 gives 3 × 30 = 90 degrees and direction 0 gives 0; marks[3] is the second step's
// annotation. The views must show the bundle arrow rotated by those angles, pixel for pixel.
TEST_F(RouteDisplayTest, StepArrowsTurnByTheirDirection) {
  location_->Deliver(kUser);
  platform::DrivingRoute route = Direct(kUser);
  route.steps[0].direction = 3;
  route.steps[1].direction = 0;
  ASSERT_TRUE(planner_->AnswerRoute(route));
  const platform::Image arrow = platform::Image::WithFile(
      DrivingRouteDisplay::getMyBundlePath1(QStringLiteral("images/icon_direction.png")));
  ASSERT_FALSE(arrow.IsNull());
  const auto marks = Marks();
  platform::AnnotationView* turned = Map().ViewForAnnotation(marks[1]);
  platform::AnnotationView* straight = Map().ViewForAnnotation(marks[3]);
  ASSERT_TRUE(turned && straight);
  EXPECT_EQ(marks[1]->degree, 90);
  EXPECT_EQ(turned->GetImage().Pixels(), platform::RotatedByDegrees(arrow.Pixels(), 90));
  EXPECT_EQ(straight->GetImage().Pixels(), platform::RotatedByDegrees(arrow.Pixels(), 0));
  EXPECT_NE(turned->GetImage().Pixels(), straight->GetImage().Pixels());
}

// The 500 m move triggers a new request; answering it with a not-found code removes the earlier
// route's marks and line without any alert.
TEST_F(RouteDisplayTest, AnErrorCodeEmptiesAnEarlierRoute) {
  location_->Deliver(kUser);
  ASSERT_TRUE(planner_->AnswerRoute(Direct(kUser)));
  ASSERT_FALSE(Map().Annotations().isEmpty());
  location_->Deliver(MetresNorthOf(kUser, 500));
  ASSERT_TRUE(planner_->Answer(platform::DrivingRouteResult{}, platform::RoutePlanner::kResultNotFound));
  EXPECT_TRUE(Map().Annotations().isEmpty());
  EXPECT_TRUE(Map().Overlays().isEmpty());
  EXPECT_TRUE(platform::AlertView::VisibleAlerts().isEmpty());
}

// A planner that refuses to send makes the page show one untitled alert with a single confirm
// button.
TEST_F(RouteDisplayTest, AnUnsendableSearchAlerts) {
  planner_->SetRefusing(true);
  location_->Deliver(kUser);
  const auto alerts = platform::AlertView::VisibleAlerts();
  ASSERT_EQ(alerts.size(), 1);
  EXPECT_EQ(alerts[0]->Title(), QString());
  EXPECT_EQ(alerts[0]->Message(), QStringLiteral("地图检索发送失败"));
  EXPECT_EQ(alerts[0]->ButtonTitles(), QStringList{QStringLiteral("确定")});
}

// Disappearing stops the location source, hides the user dot and writes "stop locate" to the log
// sink. An answer arriving afterwards draws nothing, and later fixes send no request.
TEST_F(RouteDisplayTest, LeavingStopsLocatingAndDropsALateResult) {
  QStringList lines;
  platform::SetLogSink([&lines](const QString& line) { lines << line; });
  location_->Deliver(kUser);
  ASSERT_EQ(planner_->PendingCount(), 1);
  page_->viewWillDisappear(false);
  EXPECT_FALSE(location_->IsRunning());
  EXPECT_FALSE(Map().ShowsUserLocation());
  EXPECT_TRUE(lines.contains(QStringLiteral("stop locate")));
  ASSERT_TRUE(planner_->AnswerRoute(Direct(kUser)));
  EXPECT_TRUE(Map().Annotations().isEmpty());
  location_->Deliver(MetresNorthOf(kUser, 500));
  EXPECT_EQ(planner_->Requests().size(), 1);
}

// Releasing the only reference destroys the page, which stops locating. Answering the pending
// request afterwards must not reach the destroyed page.
TEST_F(RouteDisplayTest, AResultForAPageThatIsGoneReachesNobody) {
  location_->Deliver(kUser);
  page_.reset();
  EXPECT_FALSE(location_->IsRunning());
  EXPECT_TRUE(planner_->AnswerRoute(Direct(kUser)));  // dropped, nothing to crash into
}

// A station with an invalid coordinate gets no route request and no alert; each fix just recentres
// the map on the user.
TEST_F(RouteDisplayTest, StationWithoutPositionFollowsTheUserAlone) {
  page_ = std::make_shared<RouteByCarViewController>(QStringLiteral("RouteByCarViewController"));
  page_->SetPointAnnotation(std::make_shared<platform::PointAnnotation>(QGeoCoordinate(), QStringLiteral("无坐标站")));
  page_->View();
  const platform::CoordinateRegion before = Map().Region();
  location_->Deliver(kUser);
  EXPECT_TRUE(planner_->Requests().isEmpty());
  EXPECT_TRUE(platform::AlertView::VisibleAlerts().isEmpty());
  EXPECT_EQ(Map().Region().center, kUser);
  EXPECT_FALSE(before.center == kUser);
}

// An empty name gives an empty path; any other name is prefixed with the mapapi.bundle folder in
// the Qt resources.
TEST_F(RouteDisplayTest, BundlePathNeedsAName) {
  EXPECT_EQ(DrivingRouteDisplay::getMyBundlePath1(QString()), QString());
  EXPECT_EQ(DrivingRouteDisplay::getMyBundlePath1(QStringLiteral("images/icon_nav_end.png")),
            QStringLiteral(":/resources/mapapi.bundle/images/icon_nav_end.png"));
}

}  // namespace
