/*
 * Draws an image in the view's frame, placed by the content mode, asking it for pixels at the
 * drawn size in device pixels and letting them go when hidden. It also follows a picture on its
 * way: every image given bumps a counter that is the wait's ticket, and a process-wide count
 * tracks the views waiting. When a drawn picture yields no pixels, the reload given with it is
 * posted once and runs only if no other picture was given since.
 */
#include "platform/ui/ImageView.h"

#include <QPainter>
#include <utility>

#include "platform/core/RunLoop.h"
#include "platform/ui/ViewBorder.h"
#include "platform/ui/ViewTools.h"

namespace platform {

namespace {

// Views waiting for a picture; changed only through SetAwaiting, so each view counts at most once.
int g_awaiting = 0;

// For example, a 100x50 image in a 200x200 box under ScaleAspectFit scales by min(2, 4) = 2 to
// 200x100, placed at (0, 50).
QRectF TargetRect(const QSizeF& image, const QSizeF& box, ContentMode mode) {
  switch (mode) {
    case ContentMode::ScaleToFill: return QRectF(QPointF(0, 0), box);
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
      const double sx = box.width() / image.width();
      const double sy = box.height() / image.height();
      const double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
      const QSizeF size = image * s;
      return QRectF(QPointF((box.width() - size.width()) / 2, (box.height() - size.height()) / 2), size);
    }
    case ContentMode::Center:
      return QRectF(QPointF((box.width() - image.width()) / 2, (box.height() - image.height()) / 2), image);
    case ContentMode::TopLeft: return QRectF(QPointF(0, 0), image);
  }
  return QRectF(QPointF(0, 0), box);
}

}  // namespace

ImageView::ImageView(QWidget* parent) : View(parent) {}

ImageView::ImageView(const QRect& frame, QWidget* parent) : View(frame, parent) {}

ImageView::ImageView(const Image& image, QWidget* parent) : View(parent) {
  image_ = image;
  SizeToFit();
}

// A view destroyed while waiting leaves the count.
ImageView::~ImageView() { SetAwaiting(false); }

int ImageView::AwaitingCount() { return g_awaiting; }

void ImageView::SetAwaiting(bool awaiting) {
  if (awaiting == awaiting_) return;
  awaiting_ = awaiting;
  g_awaiting += awaiting ? 1 : -1;
}

void ImageView::SetImage(const Image& image) {
  image_ = image;
  // A new ticket, so a late SetAwaitedImage for an earlier wait is refused.
  ++given_;
  SetAwaiting(false);
  reload_ = nullptr;
  update();
}

quint64 ImageView::AwaitImage(const Image& placeholder) {
  SetImage(placeholder);
  SetAwaiting(true);
  return given_;
}

bool ImageView::SetAwaitedImage(quint64 ticket, const Image& image, std::function<void()> reload) {
  if (!IsAwaiting(ticket)) return false;
  SetImage(image);
  reload_ = std::move(reload);
  return true;
}

void ImageView::Lost() {
  if (!reload_) return;
  // Not from inside a paint: the reload gives the view its placeholder.
  RunLoop::Post(Guard(this), [this, reload = std::exchange(reload_, nullptr), shown = given_] {
    if (given_ == shown) reload();
  });
}

void ImageView::SetContentMode(ContentMode mode) {
  mode_ = mode;
  update();
}

void ImageView::SizeToFit() { resize(image_.Size().toSize()); }

void ImageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintViewBackground(painter, this);
  if (image_.IsNull() || width() <= 0 || height() <= 0) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // A border lies over the picture's edge, as a layer's border does.
  if (const double border = BorderWidth(this); border > 0)
    painter.setClipRect(QRectF(rect()).adjusted(border, border, -border, -border));
  const QRectF target = TargetRect(image_.Size(), QSizeF(size()), mode_);
  // Asking at the drawn size lets a small draw decode fewer pixels.
  const QImage pixels = image_.PixelsFor((target.size() * devicePixelRatioF()).toSize());
  if (pixels.isNull()) return Lost();
  painter.drawImage(target, pixels);
}

void ImageView::hideEvent(QHideEvent* event) {
  image_.LetGoOfPixels();
  View::hideEvent(event);
}

}  // namespace platform
