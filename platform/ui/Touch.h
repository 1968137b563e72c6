#pragma once

#include <QEvent>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <cmath>

namespace platform {

// One finger on the screen: the deepest view it came down on and where it is now.
struct Touch {
  QPointer<QWidget> view;
  QPointF globalPosition;

  QPointF LocationInView(const QWidget* other) const {
    return other ? QPointF(other->mapFromGlobal(globalPosition)) : globalPosition;
  }
};

// Whether a finger that came down at `from` and is now at `to` has gone past the tap distance:
// it drags, and its lift is no tap.
inline bool PastTapDistance(const QPointF& from, const QPointF& to) {
  const QPointF moved = to - from;
  return std::abs(moved.x()) + std::abs(moved.y()) >= 5;
}

// Sent to the view a finger came down on and to each view around it once a gesture recognizer
// has taken that finger's touch: whatever a view began with the press ends here, since neither
// the finger's moves nor its lift will reach it.
inline QEvent::Type TouchCancelledEvent() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

}  // namespace platform
