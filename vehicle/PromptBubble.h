#pragma once

#include <QString>

#include "platform/core/RunLoop.h"
#include "platform/ui/View.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// The short prompt beside a help button: a label on a background with an arrow pointing up at
// the button, fitted to its text at the right of the form, hidden by a 1-second countdown.
// The countdown ends with the bubble (and so with its screen).
class PromptBubble : public platform::View {
 public:
  PromptBubble(const QRect& frame, QWidget* parent);
  ~PromptBubble() override;

  // Shows the text, the bubble as wide as the text and 30 points off the right edge of a form
  // `formWidth` wide. A null text empties the label and keeps the bubble's own layout.
  void SetPrompt(const QString& text, int formWidth);
  // Shows the bubble and counts down once a second: a tick that finds 0 hides it, so a count
  // of N hides it N + 1 seconds after it appeared.
  void StartCounterWithPromptTime(int count);
  void CounterTime();
  bool IsCounting() const;

  platform::Label* FPromptLabel = nullptr;
  platform::ImageView* FPromptImageView = nullptr;
  platform::ImageView* FPromptArrowImageView = nullptr;
  int FCounterInt = 0;

 private:
  platform::Timer FTimer;
};
