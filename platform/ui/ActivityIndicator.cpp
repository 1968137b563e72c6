/*
 * Draws a twelve-spoke spinner whose bright spoke is picked from real elapsed time. A QTimer only
 * asks for a repaint every 80 ms. StartAnimating restarts the clock and shows the view.
 * StopAnimating stops the repaints and hides the view unless hidesWhenStopped_ is off. paintEvent
 * reads animating_ and clock_ to choose the lead spoke.
 */
#include "platform/ui/ActivityIndicator.h"

#include <QPainter>
#include <QTimer>
#include <cmath>

namespace platform {

ActivityIndicator::ActivityIndicator(ActivityIndicatorStyle style, QWidget* parent)
    : View(parent), style_(style), color_(style == ActivityIndicatorStyle::Gray ? QColor(Qt::gray) : QColor(Qt::white)) {
  // The large style is a 37 px square; the others are 20 px.
  const int side = style == ActivityIndicatorStyle::WhiteLarge ? 37 : 20;
  resize(side, side);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  spin_ = new QTimer(this);
  spin_->setInterval(80);
  QObject::connect(spin_, &QTimer::timeout, this, [this] { update(); });
  // It starts hidden, which matches the default of hidesWhenStopped_.
  hide();
}

void ActivityIndicator::StartAnimating() {
  animating_ = true;
  clock_.start();
  spin_->start();
  show();
}

void ActivityIndicator::StopAnimating() {
  animating_ = false;
  spin_->stop();
  if (hidesWhenStopped_) hide();
  update();
}

void ActivityIndicator::SetHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  // While it is animating, visibility is left alone; StopAnimating applies the setting later.
  if (!animating_) setVisible(!hides);
}

void ActivityIndicator::SetColor(const QColor& color) {
  color_ = color;
  update();
}

void ActivityIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int spokes = 12;
  // The lead moves one spoke per 80 ms, so at 500 ms it is 6; a stopped wheel draws with lead 0.
  const int lead = animating_ ? static_cast<int>(clock_.elapsed() / 80) % spokes : 0;
  const double radius = std::min(width(), height()) / 2.0;
  painter.translate(width() / 2.0, height() / 2.0);
  for (int i = 0; i < spokes; ++i) {
    QColor color = color_;
    // The lead spoke gets alpha 0.25 and the one just before it gets 1.0. For example, with lead
    // 3, spoke 2 is fully opaque and spoke 3 is faintest.
    color.setAlphaF(0.25 + 0.75 * ((i - lead + spokes) % spokes) / (spokes - 1.0));
    // The pen is a fifth of the radius wide, at least 2 px; a 20 px wheel has radius 10, so its
    // pen is 2 px.
    painter.setPen(QPen(color, std::max(2.0, radius / 5), Qt::SolidLine, Qt::RoundCap));
    const double angle = 2 * M_PI * i / spokes;
    painter.drawLine(QPointF(std::cos(angle) * radius * 0.5, std::sin(angle) * radius * 0.5),
                     QPointF(std::cos(angle) * radius * 0.9, std::sin(angle) * radius * 0.9));
  }
}

}  // namespace platform
