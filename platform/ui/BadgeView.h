#pragma once

#include <QPoint>

#include "platform/ui/View.h"

namespace platform {

enum class BadgeAlignment { TopRight, TopLeft, CenterRight, Center };

// A red rounded badge with white text, pinned to a point of the view it is made on (the
// top-right corner by default) and kept there when that view changes size.
class BadgeView : public View {
 public:
  explicit BadgeView(QWidget* target, BadgeAlignment alignment = BadgeAlignment::TopRight);

  void SetText(const QString& text);
  const QString& Text() const { return text_; }
  void SetAlignment(BadgeAlignment alignment);
  // Moves the badge from its pinned point.
  void SetPositionAdjustment(const QPoint& adjustment);
  void SetBadgeColor(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place();

  QString text_;
  BadgeAlignment alignment_;
  QPoint adjustment_;
  QColor color_{Qt::red};
};

}  // namespace platform
