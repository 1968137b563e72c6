#include <gtest/gtest.h>

#include <QFile>

#include "platform/services/FixedLocation.h"
#include "platform/services/LocationManager.h"
#include "platform/services/LocationManagerDelegate.h"
#include "platform/services/RecordingLocation.h"
#include "tests/support/GeoSupport.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::MetresNorthOf;

struct LocationLog : platform::LocationManagerDelegate {
  void DidUpdateLocation(platform::LocationManager*, const QGeoCoordinate& c) override { fixes << c; }
  void DidUpdateHeading(platform::LocationManager*, double d) override { headings << d; }
  void DidFailWithError(platform::LocationManager*, const platform::Error& e) override { failures << e.code; }
  void DidStopLocating(platform::LocationManager*) override { ++stops; }
  QList<QGeoCoordinate> fixes;
  QList<double> headings;
  QList<int> failures;
  int stops = 0;
};

const QGeoCoordinate kHome(30.6570, -149.9340);

TEST(LocationTest, DistanceFilterDropsSmallMovesAndStopEndsDelivery) {
  auto& location = platform::RecordingLocation::InstallNew();
  LocationLog log;
  platform::LocationManager manager;
  manager.SetDelegate(&log);
  manager.SetDistanceFilter(100);
  manager.StartUpdatingLocation();
  ASSERT_TRUE(location.IsRunning());

  location.Deliver(kHome);
  location.Deliver(MetresNorthOf(kHome, 60));   // within the filter of the last report
  location.Deliver(MetresNorthOf(kHome, 150));  // far enough
  location.DeliverHeading(45);
  ASSERT_EQ(log.fixes.size(), 2);
  EXPECT_EQ(log.fixes[1], MetresNorthOf(kHome, 150));
  EXPECT_EQ(log.headings, QList<double>{45});

  manager.StopUpdatingLocation();
  EXPECT_EQ(log.stops, 1);
  EXPECT_FALSE(location.IsRunning());
  location.Deliver(MetresNorthOf(kHome, 5000));
  location.Fail(platform::Location::kErrorLocationUnknown);
  EXPECT_EQ(log.fixes.size(), 2);
  EXPECT_TRUE(log.failures.isEmpty());
  manager.StopUpdatingLocation();
  EXPECT_EQ(log.stops, 1);
}

TEST(LocationTest, AManagerThatIsGoneHearsNothing) {
  auto& location = platform::RecordingLocation::InstallNew();
  LocationLog log;
  {
    platform::LocationManager manager;
    manager.SetDelegate(&log);
    manager.StartUpdatingLocation();
  }
  EXPECT_FALSE(location.IsRunning());
  location.Deliver(kHome);
  EXPECT_TRUE(log.fixes.isEmpty());
}

TEST(LocationTest, ServicesOffRefuseTheStartOnTheNextTurn) {
  auto& location = platform::RecordingLocation::InstallNew();
  location.SetServicesEnabled(false);
  EXPECT_FALSE(platform::LocationManager::LocationServicesEnabled());
  LocationLog log;
  platform::LocationManager manager;
  manager.SetDelegate(&log);
  manager.StartUpdatingLocation();
  EXPECT_TRUE(log.failures.isEmpty());
  testing_support::ProcessEvents();
  testing_support::VirtualClock().Advance(0);
  EXPECT_EQ(log.failures, QList<int>{platform::Location::kErrorDenied});
  EXPECT_FALSE(manager.IsUpdating());
}

TEST(LocationTest, ProductionFollowsTheSetting) {
  {
    testing_support::ScopedEnv setting("VEHICLE_OFFICE_LOCATION", "30.5,-149.75");
    platform::Location::Install(platform::Location::Production());
    LocationLog log;
    platform::LocationManager manager;
    manager.SetDelegate(&log);
    manager.StartUpdatingLocation();
    ASSERT_TRUE(testing_support::RunUntil([&] { return !log.fixes.isEmpty(); }));
    EXPECT_EQ(log.fixes, QList<QGeoCoordinate>{QGeoCoordinate(30.5, -149.75)});
  }
  {
    testing_support::ScopedEnv setting("VEHICLE_OFFICE_LOCATION", QByteArray());
    auto production = platform::Location::Production();
    auto* fixed = dynamic_cast<platform::FixedLocation*>(production.get());
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->Position(), platform::Location::DefaultCoordinate());
    EXPECT_TRUE(platform::Location::DefaultCoordinate().isValid());
  }
  {
    testing_support::ScopedEnv setting("VEHICLE_OFFICE_LOCATION", "off");
    platform::Location::Install(platform::Location::Production());
    EXPECT_FALSE(platform::LocationManager::LocationServicesEnabled());
    LocationLog log;
    platform::LocationManager manager;
    manager.SetDelegate(&log);
    manager.StartUpdatingLocation();
    ASSERT_TRUE(testing_support::RunUntil([&] { return !log.failures.isEmpty(); }));
    EXPECT_EQ(log.failures, QList<int>{platform::Location::kErrorDenied});
    EXPECT_TRUE(log.fixes.isEmpty());
  }
}

TEST(LocationTest, ProductionReplaysAnNmeaLog) {
  const QString path = testing_support::HomeFolder() + QStringLiteral("/drive.nmea");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Two fixes a tenth of a second apart: 30°39.420'N 149°56.040'W, then 30°39.480'N 149°55.980'W.
  file.write("$GPRMC,101500.00,A,3039.4200,N,14956.0400,W,0.0,0.0,121226,,,A*49\r\n"
             "$GPRMC,101500.10,A,3039.4800,N,14955.9800,W,0.0,0.0,121226,,,A*44\r\n");
  file.close();
  testing_support::ScopedEnv setting("VEHICLE_OFFICE_LOCATION", ("nmea:" + path).toUtf8());
  platform::Location::Install(platform::Location::Production());
  LocationLog log;
  platform::LocationManager manager;
  manager.SetDelegate(&log);
  manager.StartUpdatingLocation();
  ASSERT_TRUE(testing_support::PumpRealEventsUntil([&] { return log.fixes.size() >= 2; }, 10));
  EXPECT_NEAR(log.fixes[0].latitude(), 30.657, 1e-6);
  EXPECT_NEAR(log.fixes[0].longitude(), -149.934, 1e-6);
  EXPECT_NEAR(log.fixes[1].latitude(), 30.658, 1e-6);
  EXPECT_NEAR(log.fixes[1].longitude(), -149.933, 1e-6);
}

}  // namespace
