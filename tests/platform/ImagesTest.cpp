#include <gtest/gtest.h>

#include "platform/core/Images.h"

using namespace platform;

TEST(Images, DownscaleKeepsTheLongerSideWithinTheLimit) {
  struct Case {
    QSize in;
    int max;
    QSize out;
  };
  const Case cases[] = {
      {{2000, 1000}, 1000, {1000, 500}},
      {{1000, 3000}, 500, {167, 500}},   // 166.67 rounds to 167
      {{640, 480}, 1000, {640, 480}},    // already small enough
      {{640, 480}, 0, {640, 480}},       // 0 leaves it alone
      {{1001, 3}, 1000, {1000, 3}},
  };
  for (const Case& c : cases) {
    QImage image(c.in, QImage::Format_RGB32);
    image.fill(Qt::red);
    EXPECT_EQ(DownscaleToMaxSide(image, c.max).size(), c.out) << c.in.width() << "x" << c.in.height();
  }
}

TEST(Images, DownscaleMeasuresPointsAndDrawsAtScaleOne) {
  // 4000 x 3000 pixels at pixel ratio 2 are 2000 x 1500 points: 750 points wide, at scale 1.
  QImage retina(4000, 3000, QImage::Format_RGB32);
  retina.fill(Qt::gray);
  retina.setDevicePixelRatio(2.0);
  const QImage scaled = DownscaleToMaxSide(retina, 750);
  EXPECT_EQ(scaled.size(), QSize(750, 563));
  EXPECT_EQ(scaled.devicePixelRatio(), 1.0);
  // 1200 x 800 pixels at ratio 2 are 600 x 400 points: within 1000, returned as it is.
  QImage small(1200, 800, QImage::Format_RGB32);
  small.setDevicePixelRatio(2.0);
  EXPECT_EQ(DownscaleToMaxSide(small, 1000).size(), QSize(1200, 800));
}

TEST(Images, JpegRoundTripAndQualityChangesSize) {
  QImage image(120, 80, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 2, y * 3, (x * y) % 256));
  const QByteArray high = EncodeJpeg(image, 0.9);
  const QByteArray low = EncodeJpeg(image, 0.1);
  ASSERT_TRUE(high.startsWith("\xff\xd8"));
  EXPECT_LT(low.size(), high.size());
  const QImage decoded = DecodeImage(high);
  EXPECT_EQ(decoded.size(), image.size());
  EXPECT_TRUE(DecodeImage("not an image").isNull());
  EXPECT_TRUE(EncodeJpeg(QImage(), 0.5).isEmpty());
}
