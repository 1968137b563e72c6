#pragma once

#include <functional>

class QPainter;
class QWidget;

namespace platform {

// Marks the button holding the keys of a view that waits for an answer: a ring just inside its
// edge (and its border) over a faint tint, kept inside its rounded shape and inside the rounded
// boxes that hold it. Both take the tone opposite to what shows under the ring (`paintFace`, the
// button's own face, over the colours of the views behind it), with a hairline of the other tone
// inside the ring, so the mark shows on light, dark, saturated and pictured buttons alike.
void PaintKeysMark(QPainter& painter, const QWidget* button, const std::function<void(QPainter&)>& paintFace);

}  // namespace platform
