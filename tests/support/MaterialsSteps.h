#pragma once

#include <QImage>

#include "business/PhotoItemView.h"
#include "business/PhotoMainViewController.h"
#include "business/TravelTaxImgPhotoView.h"
#include "platform/services/RecordingImagePicker.h"
#include "platform/ui/Button.h"
#include "tests/support/WindowTaps.h"

namespace testing_support {

// Takes a photo through a materials view's camera control (the retake control once the first is
// gone), the picker handing in `photo`.
inline bool TakeMaterialPhoto(PhotoItemView* view, platform::RecordingImagePicker& picker, const QImage& photo) {
  TapInPage(view->FPhotographButton()->IsHidden() ? view->FRetakeButton() : view->FPhotographButton());
  return picker.HandIn(photo);
}

// Takes every photo a materials page asks for (not the travel tax the insurance holds).
inline void TakeAllMaterialPhotos(PhotoMainViewController* page, platform::RecordingImagePicker& picker, const QImage& photo) {
  for (PhotoItemView* view : page->FAddViewArray()) {
    auto* travelTax = dynamic_cast<TravelTaxImgPhotoView*>(view);
    if (!travelTax || !travelTax->GetIsContainBool()) TakeMaterialPhoto(view, picker, photo);
  }
}

}  // namespace testing_support
