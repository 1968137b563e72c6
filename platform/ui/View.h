#pragma once

#include <QWidget>

namespace platform {

// A plain view: a rectangle placed by its frame, painting its background colour, corner
// radius and border (see ViewTools.h).
class View : public QWidget {
 public:
  explicit View(QWidget* parent = nullptr);
  explicit View(const QRect& frame, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform
