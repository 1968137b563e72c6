#pragma once

#include "fields/DataEditorItemView.h"

namespace platform {
class Button;
class ImageView;
}  // namespace platform

// A pair of radio buttons (tags 1 and 2) with their images; the answer is the first or the
// second option's text. No marks, notes or checks. Members decide what a tap does.
class DataEditorRadioItemView : public DataEditorItemView {
 public:
  DataEditorRadioItemView(const QString& caption, const QString& first, const QString& second,
                          QWidget* parent = nullptr);

  // Shows option 1 or 2 chosen (anything else changes nothing).
  void ShowChosen(int option);
  // Locks both buttons.
  void DisableButtons();

  platform::Button* OptionButton(int option) const { return option == 1 ? first_ : second_; }
  platform::ImageView* OptionImage(int option) const { return option == 1 ? firstImage_ : secondImage_; }
  const QString& OptionText(int option) const { return option == 1 ? firstText_ : secondText_; }

 protected:
  virtual void Tapped(int option) = 0;

 private:
  QString firstText_;
  QString secondText_;
  platform::Button* first_;
  platform::Button* second_;
  platform::ImageView* firstImage_;
  platform::ImageView* secondImage_;
};
