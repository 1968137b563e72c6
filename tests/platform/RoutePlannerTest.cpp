/*
 * Tests route planning through RouteSearch, which passes its two points to the RoutePlanner last
 * installed and reports the answer to its delegate, here a RouteLog, only later from the event
 * loop. DirectRoutePlanner returns a straight two-step route whose first step carries a direction
 * in 30-degree sectors. When built from a JSON script, it instead returns the script's steps for a
 * destination near that script's end. RecordingRoutePlanner holds requests until the test answers
 * them, which shows that answers for a destroyed search reach no delegate.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "platform/core/Geo.h"
#include "platform/services/DirectRoutePlanner.h"
#include "platform/services/RecordingRoutePlanner.h"
#include "platform/services/RouteSearch.h"
#include "platform/services/RouteSearchDelegate.h"
#include "tests/support/GeoSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Delegate that keeps each callback's result and error code in two parallel lists, in arrival
// order, so a test can wait on one and compare both.
struct RouteLog : platform::RouteSearchDelegate {
  void onGetDrivingRouteResult(platform::RouteSearch*, const platform::DrivingRouteResult& result, int error) override {
    results << result;
    errors << error;
  }
  QList<platform::DrivingRouteResult> results;
  QList<int> errors;
};

// Every search here starts from this point.
const QGeoCoordinate kStart(30.6570, -149.9340);

TEST(RoutePlannerTest, DirectRouteLeavesTowardsTheEndAndArrives) {
  platform::RoutePlanner::Install(std::make_unique<platform::DirectRoutePlanner>());
  // Due east: azimuth 90 degrees, direction 3.
  const QGeoCoordinate end = kStart.atDistanceAndAzimuth(3000, 90);
  RouteLog log;
  platform::RouteSearch search;
  search.SetDelegate(&log);
  ASSERT_TRUE(search.DrivingSearch(kStart, end));
  EXPECT_TRUE(log.results.isEmpty());  // answered later
  // DrivingSearch returns before answering, so the event loop has to run until the delegate has
  // been called.
  ASSERT_TRUE(testing_support::RunUntil([&] { return !log.results.isEmpty(); }));
  EXPECT_EQ(log.errors, QList<int>{0});
  ASSERT_EQ(log.results[0].routes.size(), 1);
  const platform::DrivingRoute& route = log.results[0].routes[0];
  EXPECT_EQ(route.starting.location, kStart);
  EXPECT_EQ(route.terminal.location, end);
  ASSERT_EQ(route.steps.size(), 2);
  EXPECT_EQ(route.steps[0].entrance.location, kStart);
  EXPECT_EQ(route.steps[0].direction, 3);
  EXPECT_EQ(route.steps[0].entranceInstruction, QStringLiteral("从起点出发，行驶3000米"));
  EXPECT_EQ(route.steps[0].points, (QList<QGeoCoordinate>{kStart, end}));
  EXPECT_EQ(route.steps[1].entrance.location, end);
  EXPECT_EQ(route.steps[1].entranceInstruction, QStringLiteral("到达终点"));
}

TEST(RoutePlannerTest, DirectionIsTheAzimuthInThirtyDegreeSteps) {
  const struct {
    double azimuth;
    int direction;
  } cases[] = {{0, 0}, {14, 0}, {16, 1}, {90, 3}, {180, 6}, {270, 9}, {346, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(platform::DirectRoutePlanner::DirectionBetween(kStart, kStart.atDistanceAndAzimuth(2000, c.azimuth)),
              c.direction)
        << c.azimuth;
  }
}

TEST(RoutePlannerTest, InvalidPointsCannotBeSent) {
  platform::RoutePlanner::Install(std::make_unique<platform::DirectRoutePlanner>());
  platform::RouteSearch search;
  EXPECT_FALSE(search.DrivingSearch(QGeoCoordinate(), kStart));
  EXPECT_FALSE(search.DrivingSearch(kStart, QGeoCoordinate()));
  auto& recorder = platform::RecordingRoutePlanner::InstallNew();
  recorder.SetRefusing(true);
  // A refusing planner makes DrivingSearch return false, and the empty Requests list shows that
  // the refused request was not kept.
  EXPECT_FALSE(search.DrivingSearch(kStart, kStart.atDistanceAndAzimuth(100, 0)));
  EXPECT_TRUE(recorder.Requests().isEmpty());
}

TEST(RoutePlannerTest, ScriptedRouteServesDestinationsWithinTwentyMetres) {
  const QString path = testing_support::HomeFolder() + QStringLiteral("/routes.json");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({"Routes": [{"End": [30.6880, -149.8970],
      "Steps": [{"Instruction": "沿檀青路向东行驶", "Direction": 3, "Points": [[30.6600, -149.9300], [30.6600, -149.9000]]},
                {"Instruction": "左转进入檀青路二段", "Direction": 0, "Points": [[30.6600, -149.9000], [30.6880, -149.8970]]}],
      "WayPoints": [{"Name": "檀青路口", "Point": [30.6600, -149.9000]}]}]})");
  file.close();
  const platform::DirectRoutePlanner planner(path);
  const QGeoCoordinate station(30.6880, -149.8970);

  // 15 metres from the script's end lies inside the 20-metre match radius. The script's steps and
  // way point come back, with the first step moved to start at the user's position.
  const platform::DrivingRoute hit = planner.RouteBetween(kStart, testing_support::MetresNorthOf(station, 15));
  ASSERT_EQ(hit.steps.size(), 2);
  EXPECT_EQ(hit.steps[0].entranceInstruction, QStringLiteral("沿檀青路向东行驶"));
  EXPECT_EQ(hit.steps[0].entrance.location, kStart);  // the script starts where the user is
  EXPECT_EQ(hit.steps[0].points.first(), kStart);
  EXPECT_EQ(hit.steps[1].direction, 0);
  ASSERT_EQ(hit.wayPoints.size(), 1);
  EXPECT_EQ(hit.wayPoints[0].name, QStringLiteral("檀青路口"));

  // 25 metres lies outside that radius, so the planner falls back to the direct route, whose last
  // step is the arrival step.
  const platform::DrivingRoute miss = planner.RouteBetween(kStart, testing_support::MetresNorthOf(station, 25));
  ASSERT_EQ(miss.steps.size(), 2);
  EXPECT_EQ(miss.steps[1].entranceInstruction, QStringLiteral("到达终点"));
}

TEST(RoutePlannerTest, ResultsReachNoSearchThatIsGone) {
  auto& recorder = platform::RecordingRoutePlanner::InstallNew();
  RouteLog log;
  auto search = std::make_unique<platform::RouteSearch>();
  search->SetDelegate(&log);
  ASSERT_TRUE(search->DrivingSearch(kStart, kStart.atDistanceAndAzimuth(500, 0)));
  ASSERT_EQ(recorder.Requests().size(), 1);
  EXPECT_EQ(recorder.Requests()[0].start, kStart);
  // The search is destroyed while its request is pending. The recorder can still answer it, but no
  // delegate is called, and a second Answer finds nothing left to answer.
  search.reset();
  EXPECT_TRUE(recorder.Answer(platform::DrivingRouteResult{}, 0));
  EXPECT_TRUE(log.results.isEmpty());
  EXPECT_FALSE(recorder.Answer(platform::DrivingRouteResult{}, 0));
}

}  // namespace
