#pragma once

#include <QImage>

#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace platform {
class ImageView;
}

// One picture fitted to the view's bounds, zoomable up to 4 screen pixels per image pixel and
// pannable; a picture smaller than the view stays centred. The view is its own delegate.
class ZoozScrollView : public platform::ScrollView, public platform::ScrollViewDelegate {
 public:
  // Keeps the image; nothing shows until displayImage().
  explicit ZoozScrollView(const QImage& photo, QWidget* parent = nullptr);
  ~ZoozScrollView() override;

  // Shows the picture; call after giving the view its frame. Does nothing once shown.
  void displayImage();
  void setMaxMinZoomScalesForCurrentBounds();

  QWidget* ViewForZooming(platform::ScrollView* scrollView) override;

  const QImage& FImage() const { return image_; }
  platform::ImageView* photoImageView() const { return photoImageView_; }

 protected:
  void LayoutSubviews() override;

 private:
  void ResetZoom();

  QImage image_;
  platform::ImageView* photoImageView_ = nullptr;
};
