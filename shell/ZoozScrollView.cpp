/*
 * Shows one photo in a scroll view that can zoom and pan it. The constructor keeps the image and
 * adds an empty image view. displayImage puts the picture in at its own pixel size, makes that the
 * content size and sets the zoom limits. setMaxMinZoomScalesForCurrentBounds sets the minimum and
 * starting zoom to the scale that fits the whole picture in the view. LayoutSubviews centres the
 * image view on any axis where it is smaller than the view. The fit uses width() and height(), so
 * the view needs its frame before displayImage.
 */
#include "shell/ZoozScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewTools.h"

ZoozScrollView::ZoozScrollView(const QImage& photo, QWidget* parent) : platform::ScrollView(parent), image_(photo) {
  // As its own delegate, the view gives ViewForZooming's image view to the scroll view as the
  // thing to scale.
  SetDelegate(this);
  platform::SetBackgroundColor(this, Qt::black);
  SetShowsHorizontalScrollIndicator(false);
  SetShowsVerticalScrollIndicator(false);
  // Empty frame until displayImage sizes it to the picture.
  photoImageView_ = new platform::ImageView(QRect());
  photoImageView_->SetContentMode(platform::ContentMode::ScaleAspectFit);
  platform::AddSubview(this, photoImageView_);
}

ZoozScrollView::~ZoozScrollView() = default;

QWidget* ZoozScrollView::ViewForZooming(platform::ScrollView*) { return photoImageView_; }

// Pins the minimum, maximum and current zoom to 1, so the frame and content size set next are
// measured unscaled.
void ZoozScrollView::ResetZoom() {
  SetMaximumZoomScale(1);
  SetMinimumZoomScale(1);
  SetZoomScale(1);
}

void ZoozScrollView::displayImage() {
  // Once the image view holds a picture, later calls return here and keep the current zoom and
  // position.
  if (photoImageView_->HasImage()) return;
  ResetZoom();
  SetContentSize(QSize(0, 0));
  if (!image_.isNull()) {
    photoImageView_->SetImage(platform::Image::WithImage(image_));
    photoImageView_->show();
    photoImageView_->setGeometry(0, 0, image_.width(), image_.height());
    SetContentSize(image_.size());
    setMaxMinZoomScalesForCurrentBounds();
  } else {
    // With a null photo the image view stays hidden and the content size stays 0 by 0.
    photoImageView_->hide();
    platform::SetAlpha(photoImageView_, 1);
  }
  LayoutSubviews();
}

void ZoozScrollView::setMaxMinZoomScalesForCurrentBounds() {
  ResetZoom();
  // Guards the divisions below: with no picture or an empty frame, zoom stays fixed at 1.
  if (!photoImageView_->HasImage() || photoImageView_->width() <= 0 || photoImageView_->height() <= 0) return;
  const double screenScale = platform::Device::ScreenScale();
  // On a screen scale of 2 the maximum is 2.0, so one image pixel spans 2 points, which is 4
  // screen pixels.
  SetMaximumZoomScale(screenScale > 0 ? 4.0 / screenScale : 4.0);
  // View 400×800 with a 1600×1200 picture: min(0.25, 0.667) gives 0.25, so the whole picture fits
  // across the width.
  const double fit = std::min(static_cast<double>(width()) / photoImageView_->width(),
                              static_cast<double>(height()) / photoImageView_->height());
  SetMinimumZoomScale(fit);
  SetZoomScale(fit);
  photoImageView_->move(0, 0);
  LayoutSubviews();
}

void ZoozScrollView::LayoutSubviews() {
  if (!photoImageView_) return;
  QRect frame = photoImageView_->geometry();
  // View width 400 and frame width 300 give left 50. When the frame is wider, left is 0, so
  // panning starts at the edge.
  frame.moveLeft(width() > frame.width() ? static_cast<int>(std::floor((width() - frame.width()) / 2.0)) : 0);
  frame.moveTop(height() > frame.height() ? static_cast<int>(std::floor((height() - frame.height()) / 2.0)) : 0);
  if (frame != photoImageView_->geometry()) photoImageView_->setGeometry(frame);
}
