#pragma once

#include "platform/ui/GestureRecognizer.h"

class QAbstractScrollArea;

namespace platform {

// Read-only text that holds more than it shows follows the finger, as on a phone: once a finger
// that came down on it has moved past the tap distance, the touch is the text's (a link under
// the finger opens nothing, a scroll view around stays) and the text moves by as far as the finger
// went, across too where it scrolls that way. A tap stays the text's own (a link opens); text being
// typed in, and text that fits its view, are left to what they do without it.
class TextDrag : public GestureRecognizer {
 public:
  explicit TextDrag(QAbstractScrollArea* text);

  // Whether `area` scrolls on its own: a scroll bar it may show has room to move.
  static bool Scrolls(const QAbstractScrollArea* area);

  void TouchMoved(const Touch& touch, qint64 timeMs) override;
  void TouchEnded(const Touch& touch, qint64 timeMs) override;
  void TouchCancelled() override;

 protected:
  void TouchBegan(const Touch& touch, qint64 timeMs) override;

 private:
  QAbstractScrollArea* Text() const;
  bool Follows() const;

  bool taken_ = false;
  QPoint startValues_;  // the scroll bars' values as the finger came down
};

}  // namespace platform
