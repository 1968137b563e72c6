#pragma once

#include <functional>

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
  ~ImageView() override;

  // Whatever picture is given this way (a fixed one, none, a photo just taken) is the one the view
  // shows from now on: it ends the wait for any picture on its way.
  void SetImage(const Image& image);
  const Image& GetImage() const { return image_; }

  // A picture on its way (a download): shows `placeholder` and answers the ticket the picture
  // comes with. The view waits for it until it is given any other picture or waits again.
  quint64 AwaitImage(const Image& placeholder);
  bool IsAwaiting(quint64 ticket) const { return awaiting_ && ticket == given_; }
  // Shows the picture for `ticket` while the view still waits for it; answers whether it did.
  // `reload`, when given, fetches the picture again should its file be gone when the view draws
  // it (it is called once, on a later turn, while the view still shows that picture).
  bool SetAwaitedImage(quint64 ticket, const Image& image, std::function<void()> reload = {});
  // Views of the process waiting for a picture on its way.
  static int AwaitingCount();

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
  // The picture shown draws nothing: its file is gone, or no longer a picture.
  void Lost();
  void SetAwaiting(bool awaiting);

  Image image_;
  ContentMode mode_ = ContentMode::ScaleToFill;
  quint64 given_ = 0;  // counts the pictures given, placeholders included
  bool awaiting_ = false;
  std::function<void()> reload_;
};

}  // namespace platform
