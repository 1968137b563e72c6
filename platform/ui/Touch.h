#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>

namespace platform {

// One finger on the screen: the deepest view it came down on and where it is now.
struct Touch {
  QPointer<QWidget> view;
  QPointF globalPosition;

  QPointF LocationInView(const QWidget* other) const {
    return other ? QPointF(other->mapFromGlobal(globalPosition)) : globalPosition;
  }
};

}  // namespace platform
