#pragma once

#include <QElapsedTimer>

#include "platform/ui/View.h"

class QTimer;

namespace platform {

enum class ActivityIndicatorStyle { White, WhiteLarge, Gray };

// The spinning wheel. Its turning is only drawing (a real-time timer while it is on screen),
// so it never moves the run loop's clock.
class ActivityIndicator : public View {
 public:
  explicit ActivityIndicator(ActivityIndicatorStyle style = ActivityIndicatorStyle::White, QWidget* parent = nullptr);

  void StartAnimating();
  void StopAnimating();
  bool IsAnimating() const { return animating_; }
  void SetHidesWhenStopped(bool hides);
  void SetColor(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ActivityIndicatorStyle style_;
  QColor color_;
  bool animating_ = false;
  bool hidesWhenStopped_ = true;
  QTimer* spin_ = nullptr;
  QElapsedTimer clock_;
};

}  // namespace platform
