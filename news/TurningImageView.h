#pragma once

#include "platform/core/RunLoop.h"
#include "platform/ui/ImageView.h"

// An image view whose picture turns about its centre. The platform's animations move frames
// and alpha only, so the turn runs on its own run-loop frames (the manual clock drives it).
class TurningImageView : public platform::ImageView {
 public:
  explicit TurningImageView(QWidget* parent = nullptr) : platform::ImageView(parent) {}
  explicit TurningImageView(const QRect& frame, QWidget* parent = nullptr) : platform::ImageView(frame, parent) {}

  double Angle() const { return angle_; }
  // Turns from the present angle to `degrees` over `seconds`, landing exactly at the end.
  void TurnTo(double degrees, double seconds);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void SetAngle(double degrees);

  double angle_ = 0;
  platform::Timer frames_;
  platform::Timer end_;
};
