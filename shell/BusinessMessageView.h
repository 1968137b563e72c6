#pragma once

#include <QPointer>
#include <QString>

#include "platform/ui/View.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

// The notice box the business and reservation screens share ("BusinessMessageView"): a title
// (tag 12222, "提示"), the text label (tag 1), the OK button (tag 2), the background (tag 3) and a
// second button (tag 333, hidden unless a screen turns the box into a confirmation). Each screen
// gives the buttons their actions. While it shows it holds the keys (platform::ModalKeys), the
// second button refusing.
class BusinessMessageView : public platform::View {
 public:
  static constexpr int kTitleTag = 12222;
  static constexpr int kTextTag = 1;
  static constexpr int kButtonTag = 2;
  static constexpr int kBackgroundTag = 3;
  static constexpr int kSecondButtonTag = 333;
  static constexpr int kConfirmButtonX = 144;

  BusinessMessageView();

  // Shows `text` centred on `host` (the main view controller's view) over a dark-grey shade of
  // alpha 0.6: the label takes the height its text needs at its width, the button goes 15 points
  // below it, the background ends 10 points below the button.
  static BusinessMessageView* Show(const QString& text, QWidget* host);
  // Makes it a confirmation: the OK button moves right, the second button shows at its height.
  void ShowSecondButton();
  // Removes the box and its shade.
  void Dismiss();

  platform::Label* TitleLabel() const { return title_; }
  platform::Label* TextLabel() const { return text_; }
  platform::Button* OkButton() const { return ok_; }
  platform::Button* SecondButton() const { return second_; }
  QWidget* Background() const { return background_; }
  QWidget* Shade() const { return shade_; }

 private:
  void LayOut(const QString& text, const QSize& host);

  platform::Label* title_ = nullptr;
  platform::Label* text_ = nullptr;
  platform::Button* ok_ = nullptr;
  platform::Button* second_ = nullptr;
  platform::View* background_ = nullptr;
  QPointer<QWidget> shade_;
};
