/*
 * Draws a pill-shaped badge and keeps it centred on one anchor point of the widget it is pinned
 * to, which Place reads back as parentWidget(). The constructor filters that widget's events, so
 * each of its resizes runs Place again. Place works out the width from the text and the position
 * from the alignment plus the adjustment. SetText, SetAlignment and SetPositionAdjustment re-place
 * the badge, while SetBadgeColor only repaints it.
 */
#include "platform/ui/BadgeView.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include "platform/ui/Font.h"

namespace platform {

namespace {
constexpr int kHeight = 18;
constexpr int kPadding = 5;
}  // namespace

BadgeView::BadgeView(QWidget* target, BadgeAlignment alignment) : View(target), alignment_(alignment) {
  // Presses fall through to the widget underneath, so the badge never swallows a tap meant for it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  if (target) target->installEventFilter(this);
  Place();
  show();
}

void BadgeView::SetText(const QString& text) {
  text_ = text;
  Place();
  update();
}

void BadgeView::SetAlignment(BadgeAlignment alignment) {
  alignment_ = alignment;
  Place();
}

void BadgeView::SetPositionAdjustment(const QPoint& adjustment) {
  adjustment_ = adjustment;
  Place();
}

void BadgeView::SetBadgeColor(const QColor& color) {
  color_ = color;
  update();
}

void BadgeView::Place() {
  const QFontMetrics metrics(BoldSystemFont(12));
  // The badge is never narrower than it is tall, so short text gives a circle: text 4 wide gives 4
  // + 10 = 14, raised to an 18 x 18 circle, while text 30 wide gives a 40 x 18 pill.
  const int width = std::max(kHeight, metrics.horizontalAdvance(text_) + 2 * kPadding);
  QWidget* target = parentWidget();
  QPoint anchor;
  if (target) {
    switch (alignment_) {
      case BadgeAlignment::TopRight: anchor = QPoint(target->width(), 0); break;
      case BadgeAlignment::TopLeft: anchor = QPoint(0, 0); break;
      case BadgeAlignment::CenterRight: anchor = QPoint(target->width(), target->height() / 2); break;
      case BadgeAlignment::Center: anchor = QPoint(target->width() / 2, target->height() / 2); break;
    }
  }
  anchor += adjustment_;
  // The badge is centred on the anchor, so at TopRight half of it hangs past the widget's corner.
  setGeometry(anchor.x() - width / 2, anchor.y() - kHeight / 2, width, kHeight);
  raise();
}

bool BadgeView::eventFilter(QObject* watched, QEvent* event) {
  // Returning false lets the widget still handle its own resize.
  if (watched == parentWidget() && event->type() == QEvent::Resize) Place();
  return false;
}

void BadgeView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::white, 1.5));
  painter.setBrush(color_);
  painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), (height() - 2) / 2.0, (height() - 2) / 2.0);
  painter.setFont(BoldSystemFont(12));
  painter.setPen(Qt::white);
  painter.drawText(rect(), Qt::AlignCenter, text_);
}

}  // namespace platform
