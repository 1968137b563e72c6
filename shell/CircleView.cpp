/*
 * Draws the progress arc. ArcToDraw turns the view's size and progress into a centre, a radius and
 * angles, and paintEvent strokes that arc as a 2-point red line with round caps.
 */
#include "shell/CircleView.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "platform/ui/ViewTools.h"

namespace {
double Degrees(double radians) { return radians * 180.0 / M_PI; }
}  // namespace

CircleView::CircleView(QWidget* parent) : platform::View(parent) { platform::SetBackgroundColor(this, Qt::transparent); }

CircleView::CircleView(const QRect& frame, QWidget* parent) : platform::View(frame, parent) {
  platform::SetBackgroundColor(this, Qt::transparent);
}

CircleView::Arc CircleView::ArcToDraw() const {
  // The radius is half the width less 3, which keeps the 2-point pen inside the view. A width of
  // 40 gives a radius of 17, and a progress of 0.5 sweeps 11π/12.
  return Arc{QPointF(width() / 2.0, height() / 2.0), width() / 2.0 - 3, kStartAngle, progress * kFullSweep};
}

void CircleView::paintEvent(QPaintEvent*) {
  const Arc arc = ArcToDraw();
  // A view 6 or fewer points wide, or a progress of 0, draws nothing.
  if (arc.radius <= 0 || arc.sweep == 0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(Qt::red, 2);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  const QRectF box(arc.centre.x() - arc.radius, arc.centre.y() - arc.radius, 2 * arc.radius, 2 * arc.radius);
  // Qt counts angles anticlockwise on screen, the phone clockwise (y grows downwards).
  QPainterPath path;
  // The start angle is negated: -π/3 is -60° on screen, so Qt is given 60°.
  path.arcMoveTo(box, -Degrees(arc.start));
  path.arcTo(box, -Degrees(arc.start), -Degrees(arc.sweep));
  painter.drawPath(path);
}
