#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform {

enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center, TopLeft };

// Shows an image in its frame; the image keeps its resource name for readers.
class ImageView : public View {
 public:
  explicit ImageView(QWidget* parent = nullptr);
  explicit ImageView(const QRect& frame, QWidget* parent = nullptr);
  explicit ImageView(const Image& image, QWidget* parent = nullptr);

  void SetImage(const Image& image);
  const Image& GetImage() const { return image_; }
  // The resource name of the image shown ("" without one).
  QString ImageName() const { return image_.Name(); }
  bool HasImage() const { return !image_.IsNull(); }
  void SetContentMode(ContentMode mode);
  ContentMode GetContentMode() const { return mode_; }
  // Frame size = the image's size in points, origin kept.
  void SizeToFit();

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Hidden (or taken off the window with its screen), the view lets go of its decoded picture.
  void hideEvent(QHideEvent* event) override;

 private:
  Image image_;
  ContentMode mode_ = ContentMode::ScaleToFill;
};

}  // namespace platform
