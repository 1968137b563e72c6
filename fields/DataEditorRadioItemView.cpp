/*
 * Builds a field with two options side by side. Each option has an image, a label and a button
 * laid over both. A tap on either button goes to the member's Tapped with tag 1 or 2. ShowChosen
 * swaps the images between the chosen and not-chosen pictures, and DisableButtons locks both
 * buttons after approval.
 */
#include "fields/DataEditorRadioItemView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"

DataEditorRadioItemView::DataEditorRadioItemView(const QString& caption, const QString& first,
                                                 const QString& second, QWidget* parent)
    : DataEditorItemView(caption, 44, parent), firstText_(first), secondText_(second) {
  // The image sits at x, the label 22 points to its right, and the 84-point button spans x to
  // x+84, covering both. The button is made last, so it lies above them and takes the tap. The
  // first option starts at x 100, the second at 190.
  auto option = [this](int x, const QString& text, int tag, platform::ImageView*& image) {
    image = new platform::ImageView(QRect(x, 14, 16, 16), this);
    image->SetImage(platform::Image::Named(kNotChosenImage));
    auto* label = new platform::Label(QRect(x + 22, 7, 60, 30), this);
    label->SetText(text);
    label->SetFont(platform::SystemFont(14));
    auto* button = new platform::Button(QRect(x, 7, 84, 30), this);
    platform::SetTag(button, tag);
    button->AddAction([this, tag] { Tapped(tag); });
    return button;
  };
  first_ = option(100, first, 1, firstImage_);
  second_ = option(190, second, 2, secondImage_);
}

void DataEditorRadioItemView::ShowChosen(int option) {
  // Only the two images change; the buttons and any answer a member keeps stay as they are.
  if (option != 1 && option != 2) return;
  firstImage_->SetImage(platform::Image::Named(option == 1 ? kChosenImage : kNotChosenImage));
  secondImage_->SetImage(platform::Image::Named(option == 2 ? kChosenImage : kNotChosenImage));
}

void DataEditorRadioItemView::DisableButtons() {
  first_->SetEnabled(false);
  second_->SetEnabled(false);
}
