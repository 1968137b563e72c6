#pragma once

#include <QString>

#include "platform/ui/View.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

// The prompt dialogs the main screen shows over a shade: a picture, a title, a message and two
// buttons, close (tag 111) and act (tag 222). The six kinds differ only in their texts and
// picture, so one view takes them from a table by prompt type. While it shows it holds the keys
// (platform::ModalKeys), close refusing.
class PromptDialogView : public platform::View {
 public:
  static constexpr int kCloseButtonTag = 111;
  static constexpr int kActButtonTag = 222;

  // The dialog of a prompt type (0 to 5); nullptr for any other type.
  static PromptDialogView* Create(int type);
  // The nib name the dialog of a type stands for ("" for an unknown type).
  static QString NibNameOfType(int type);

  int Type() const { return type_; }
  QString Title() const;
  QString Message() const;
  platform::Button* CloseButton() const;
  platform::Button* ActButton() const;

 private:
  explicit PromptDialogView(int type);

  int type_;
  platform::Label* title_ = nullptr;
  platform::Label* message_ = nullptr;
};
