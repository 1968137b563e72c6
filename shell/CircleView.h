#pragma once

#include <QPointF>
#include <cmath>

#include "platform/ui/View.h"

// A red progress arc around the middle of the view. Setting the progress does not repaint;
// the owner asks for it (update()).
class CircleView : public platform::View {
 public:
  static constexpr double kStartAngle = -M_PI / 3;      // radians, growing clockwise on screen
  static constexpr double kFullSweep = 11 * M_PI / 6;  // a full progress ends at 3π/2

  explicit CircleView(QWidget* parent = nullptr);
  explicit CircleView(const QRect& frame, QWidget* parent = nullptr);

  double progress = 0;

  // What paintEvent strokes: centre, radius, start angle and sweep (radians, screen angles
  // with y downwards).
  struct Arc {
    QPointF centre;
    double radius;
    double start;
    double sweep;
  };
  Arc ArcToDraw() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
