#include "news/TurningImageView.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace

// Stops any running turn first, so a new call starts from whatever angle the last one reached.
void TurningImageView::TurnTo(double degrees, double seconds) {
  frames_.Cancel();
  end_.Cancel();
  const double from = angle_;
  const qint64 start = platform::Clock::NowMSecs();
  frames_ = platform::RunLoop::Every(kFrameSeconds, platform::Guard(this), [this, from, degrees, start, seconds] {
    // t is the elapsed fraction of the duration, clamped to 0–1. A turn from 0 to 180 over 0.6 s
    // is at 90 after 0.3 s.
    const double t = std::clamp((platform::Clock::NowMSecs() - start) / (seconds * 1000), 0.0, 1.0);
    SetAngle(from + (degrees - from) * t);
    // The frame timer stops itself once t reaches 1, even if the end timer has not fired yet.
    if (t >= 1) frames_.Cancel();
  });
  // The end lands exactly on time even when no frame falls on it.
  end_ = platform::RunLoop::After(seconds, platform::Guard(this), [this, degrees] {
    frames_.Cancel();
    // Both timers are guarded by this view, so they do nothing once the view is gone.
    SetAngle(degrees);
  });
}

void TurningImageView::SetAngle(double degrees) {
  angle_ = degrees;
  update();
}

void TurningImageView::paintEvent(QPaintEvent*) {
  if (!HasImage()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::Antialiasing);
  // Rotates about the widget's centre and draws the image centred at its natural size.
  painter.translate(width() / 2.0, height() / 2.0);
  painter.rotate(angle_);
  const QSizeF size = GetImage().Size();
  painter.drawImage(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), GetImage().Pixels());
}
