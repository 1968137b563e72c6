#include <gtest/gtest.h>

#include <QImage>

#include "platform/core/Geo.h"
#include "platform/core/Images.h"

namespace {

TEST(GeoTest, DistanceIsTheGreatCircle) {
  // One degree of arc on the mean earth sphere.
  EXPECT_NEAR(platform::DistanceInMetres({0, 0}, {0, 1}), 111195.08, 0.05);
  EXPECT_NEAR(platform::DistanceInMetres({10, 20}, {11, 20}), 111195.08, 0.05);
  // Two Veskor stations: 1.89 km north and 5.64 km west of each other.
  EXPECT_NEAR(platform::DistanceInMetres({30.6880, -149.8970}, {30.7050, -149.9560}), 5949.6, 0.5);
  EXPECT_EQ(platform::DistanceInMetres({30.6, -149.9}, {30.6, -149.9}), 0);
}

TEST(GeoTest, EnclosingRegionSpansTheExtremes) {
  const auto one = platform::CoordinateRegion::Enclosing({{30.5, -150.0}});
  ASSERT_TRUE(one);
  EXPECT_EQ(one->center, QGeoCoordinate(30.5, -150.0));
  EXPECT_EQ(one->latitudeDelta, 0);
  EXPECT_EQ(one->longitudeDelta, 0);

  const auto three = platform::CoordinateRegion::Enclosing({{30.0, -149.5}, {31.0, -150.0}, {30.5, -149.9}});
  ASSERT_TRUE(three);
  EXPECT_DOUBLE_EQ(three->center.latitude(), 30.5);
  EXPECT_DOUBLE_EQ(three->center.longitude(), -149.75);
  EXPECT_DOUBLE_EQ(three->latitudeDelta, 1.0);
  EXPECT_DOUBLE_EQ(three->longitudeDelta, 0.5);

  EXPECT_FALSE(platform::CoordinateRegion::Enclosing({}));
}

TEST(GeoTest, RotationTurnsClockwiseAboutTheCentreAtTheSameSize) {
  // A red dot at the top middle of a 21 x 11 picture.
  QImage image(21, 11, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  image.setPixelColor(10, 0, Qt::red);
  const QImage turned = platform::RotatedByDegrees(image, 90);
  EXPECT_EQ(turned.size(), image.size());
  // A quarter turn clockwise brings the top to the right of the centre (5 px away).
  EXPECT_GT(turned.pixelColor(15, 5).red(), 200);
  EXPECT_LT(turned.pixelColor(15, 5).green(), 120);
  EXPECT_EQ(platform::RotatedByDegrees(image, 0).pixelColor(10, 0), QColor(Qt::red));
}

}  // namespace
