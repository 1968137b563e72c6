/*
 * Paints the colour list as evenly spaced stops of a top-to-bottom gradient; an empty list paints
 * nothing.
 */
#include "reservation/GradientView.h"

#include <QLinearGradient>
#include <QPainter>

GradientView::GradientView(QWidget* parent) : platform::View(QRect(), parent) {}

void GradientView::setColors(const QList<QColor>& colors) {
  colors_ = colors;
  update();
}

void GradientView::paintEvent(QPaintEvent*) {
  if (colors_.isEmpty()) return;
  QPainter painter(this);
  QLinearGradient gradient(0, 0, 0, height());
  const int last = static_cast<int>(colors_.size()) - 1;
  // Stops: three colours at 0, 0.5 and 1; one colour at 0.
  for (int i = 0; i <= last; ++i) gradient.setColorAt(last == 0 ? 0 : double(i) / last, colors_[i]);
  painter.fillRect(rect(), gradient);
}
