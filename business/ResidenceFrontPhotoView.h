/*
 * Residence permit front photo view, tied to the ResidenceImgUrl row of the photo member table.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 居住证正面.
class ResidenceFrontPhotoView : public PhotoItemView {
 public:
  explicit ResidenceFrontPhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("ResidenceImgUrl"), parent) {}
};
