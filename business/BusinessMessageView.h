#pragma once

#include <QPointer>
#include <QString>
#include <functional>

#include "platform/ui/View.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

// The notice box of the business pages: a text (tag 1) and a button (tag 2) on a background
// (tag 3), centred on the main view controller's view over a dark-grey shade of alpha 0.6. The
// box closes itself and its shade before running the button's action. A second button
// (tag 333) is added for confirmations.
class BusinessMessageView : public platform::View {
 public:
  static constexpr int kLabelTag = 1;
  static constexpr int kButtonTag = 2;
  static constexpr int kBackgroundTag = 3;
  static constexpr int kConfirmTag = 333;

  // Shows the box; answers it (owned by the main view, nullptr without a main screen).
  static BusinessMessageView* Show(const QString& text, std::function<void()> onButton,
                                   std::function<void()> onConfirm = nullptr);
  // The boxes on screen now.
  static QList<BusinessMessageView*> Visible();

  platform::Label* TextLabel() const { return label_; }
  platform::Button* Button() const { return button_; }
  platform::Button* ConfirmButton() const { return confirm_; }
  void Close();

 private:
  explicit BusinessMessageView(QWidget* parent);

  platform::Label* label_;
  platform::Button* button_;
  platform::Button* confirm_ = nullptr;
  platform::View* background_;
  QPointer<QWidget> shade_;
};
