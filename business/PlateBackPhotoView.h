/*
 * Rear plate photo view, tied to the PlateBackImgUrl row of the photo member table.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 号牌（后牌）.
class PlateBackPhotoView : public PhotoItemView {
 public:
  explicit PlateBackPhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("PlateBackImgUrl"), parent) {}
};
