/*
 * Tests the picture scroll view after displayImage: the zoom it opens at, its minimum and maximum
 * zoom, where the picture's view is placed, the content size, and what shows when there is no
 * picture. Each test sizes the view to 320 by 480 before calling displayImage. TearDown resets the
 * device after every test, so a screen scale set by one test is not carried into the next.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "shell/ZoozScrollView.h"

namespace {

QImage Picture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  return image;
}

class ZoozScrollViewTest : public testing::Test {
 protected:
  void TearDown() override { platform::Device::Reset(); }
};

TEST_F(ZoozScrollViewTest, ALargePictureOpensFittedAndCentredAndZoomsToFourScreenPixels) {
  platform::Device::SetScreenScale(2);
  ZoozScrollView view(Picture(3000, 2000));
  view.setGeometry(0, 0, 320, 480);
  view.displayImage();

  // Fitting the 3000-pixel width into 320 gives 320/3000 ≈ 0.1067. The height becomes 2000 ×
  // 0.1067 ≈ 213.3, shown as 213, which leaves (480 − 213) / 2 = 133 above the picture.
  EXPECT_NEAR(view.ZoomScale(), 320.0 / 3000, 1e-9);
  EXPECT_NEAR(view.MinimumZoomScale(), 320.0 / 3000, 1e-9);
  EXPECT_DOUBLE_EQ(view.MaximumZoomScale(), 2.0);
  const QRect fitted = view.photoImageView()->geometry();
  EXPECT_EQ(fitted.width(), 320);
  EXPECT_EQ(fitted.height(), 213);
  EXPECT_EQ(fitted.topLeft(), QPoint(0, (480 - 213) / 2));  // centred vertically

  // A request above the maximum is clamped, so 5 becomes 2 and the picture grows to 3000 × 2 by
  // 2000 × 2.
  view.SetZoomScale(5);
  EXPECT_DOUBLE_EQ(view.ZoomScale(), 2.0);
  // Zoomed in beyond the view, the picture starts at the top left and pans.
  EXPECT_EQ(view.photoImageView()->geometry(), QRect(0, 0, 6000, 4000));
  EXPECT_EQ(view.ContentSize(), QSize(6000, 4000));
}

TEST_F(ZoozScrollViewTest, TheMaximumZoomFollowsTheScreenScale) {
  struct Case {
    double screenScale;
    double maximum;
  };
  // In every case maximum × screen scale stays at 4: 1 × 4, 2 × 2 and 3 × 4/3.
  for (const Case& c : {Case{1, 4}, Case{2, 2}, Case{3, 4.0 / 3}}) {
    platform::Device::SetScreenScale(c.screenScale);
    ZoozScrollView view(Picture(640, 480));
    view.setGeometry(0, 0, 320, 480);
    view.displayImage();
    EXPECT_DOUBLE_EQ(view.MaximumZoomScale(), c.maximum) << c.screenScale;
  }
}

TEST_F(ZoozScrollViewTest, ASmallPictureIsFittedToTheWidthAndCentred) {
  ZoozScrollView view(Picture(100, 50));
  view.setGeometry(0, 0, 320, 480);
  view.displayImage();
  // A 100-pixel width stretched to 320 gives 3.2. The 50-pixel height becomes 160 and is centred
  // at (480 − 160) / 2 = 160.
  EXPECT_DOUBLE_EQ(view.ZoomScale(), 3.2);
  EXPECT_EQ(view.photoImageView()->geometry(), QRect(0, 160, 320, 160));
}

TEST_F(ZoozScrollViewTest, ShowingTwiceChangesNothing) {
  ZoozScrollView view(Picture(3000, 2000));
  view.setGeometry(0, 0, 320, 480);
  view.displayImage();
  view.SetZoomScale(1);
  const QRect zoomed = view.photoImageView()->geometry();
  view.displayImage();
  EXPECT_DOUBLE_EQ(view.ZoomScale(), 1.0);
  EXPECT_EQ(view.photoImageView()->geometry(), zoomed);
}

TEST_F(ZoozScrollViewTest, WithoutAPictureOnlyTheBlackBackgroundShows) {
  ZoozScrollView view{QImage()};
  view.setGeometry(0, 0, 320, 480);
  view.displayImage();
  EXPECT_FALSE(view.photoImageView()->HasImage());
  EXPECT_FALSE(view.photoImageView()->isVisibleTo(&view));
  EXPECT_EQ(view.ContentSize(), QSize(0, 0));
  const QImage shot = view.grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(160, 240)), QColor(Qt::black));
}

}  // namespace
