#pragma once

#include "business/PhotoItemView.h"

namespace platform {
class Button;
class ImageView;
class View;
}  // namespace platform

// The travel-tax certificate, with a choice above the photo: when the vehicle's compulsory
// insurance already contains the travel tax, no certificate photo is needed. Choosing shows or
// hides the photo part, changes the view's height and has the page lay its views out again.
class TravelTaxImgPhotoView : public PhotoItemView {
 public:
  static const QString kChosenImage;
  static const QString kNotChosenImage;
  static constexpr int kSelectHeight = 60;

  explicit TravelTaxImgPhotoView(QWidget* parent = nullptr);

  bool GetIsContainBool() const { return FIsContainBool; }
  void ContainButton();
  void NoContainButton();
  // The insurer's answer: 1 insured (no choice; a photo is needed), 0 not insured (the choice,
  // "does not contain" chosen); any other value keeps the view as it is.
  void SetSelectViewHidden(int isInsurance);
  void SetTipString(const QString& note, bool approved) override;
  bool ImageIsLoad() override;

  platform::View* FSelectView() const { return FSelectView_; }
  platform::View* FPhotoView() const { return PhotoPart(); }
  platform::Button* FContainButton() const { return FContainButton_; }
  platform::Button* FNoContainButton() const { return FNoContainButton_; }
  platform::ImageView* FContainImageView() const { return FContainImageView_; }
  platform::ImageView* FNoContainImageView() const { return FNoContainImageView_; }

 private:
  void ShowChoice(bool contain);
  // The photo part alone, at the top.
  void PhotoPartOnly();

  bool FIsContainBool = false;
  platform::View* FSelectView_ = nullptr;
  platform::Button* FContainButton_ = nullptr;
  platform::Button* FNoContainButton_ = nullptr;
  platform::ImageView* FContainImageView_ = nullptr;
  platform::ImageView* FNoContainImageView_ = nullptr;
};
