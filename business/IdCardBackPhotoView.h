/*
 * Passes the "IdCardBackImgUrl" key to PhotoItemView through its constructor, nothing more.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 居民身份证背面.
class IdCardBackPhotoView : public PhotoItemView {
 public:
  explicit IdCardBackPhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("IdCardBackImgUrl"), parent) {}
};
