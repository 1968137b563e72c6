/*
 * Passes the "IdCardFrontImgUrl" key to PhotoItemView through its constructor, nothing more.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 居民身份证正面.
class IdCardFrontPhotoView : public PhotoItemView {
 public:
  explicit IdCardFrontPhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("IdCardFrontImgUrl"), parent) {}
};
