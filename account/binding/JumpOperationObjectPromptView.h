#pragma once

#include "platform/ui/View.h"

// The gate's prompt (nib "JumpOperationObjectPromptView"): button 1 (close), button 2 (go on or,
// alone, close) and the message label 3, on a white rounded panel.
class JumpOperationObjectPromptView : public platform::View {
 public:
  enum Tags { kFirstButtonTag = 1, kSecondButtonTag = 2, kMessageLabelTag = 3 };

  // The nib's last top-level object, made without owner.
  static JumpOperationObjectPromptView* LoadFromNib(const QString& nibName);

 private:
  JumpOperationObjectPromptView();
};
