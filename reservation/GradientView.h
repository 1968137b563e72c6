#pragma once

#include <QColor>
#include <QList>

#include "platform/ui/View.h"

// A view filled with a linear gradient from top to bottom.
class GradientView : public platform::View {
 public:
  explicit GradientView(QWidget* parent = nullptr);

  // Top colour first.
  void setColors(const QList<QColor>& colors);
  const QList<QColor>& Colors() const { return colors_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<QColor> colors_;
};

using NewGradientView = GradientView;
