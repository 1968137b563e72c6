/*
 * Front plate photo view, tied to the PlateFrontImgUrl row of the photo member table.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 号牌（前牌）.
class PlateFrontPhotoView : public PhotoItemView {
 public:
  explicit PlateFrontPhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("PlateFrontImgUrl"), parent) {}
};
