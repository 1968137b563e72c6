/*
 * Passes the key ConsetImgUrl to PhotoItemView; nothing else added.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 业务同意书.
class ConsetPhotoView : public PhotoItemView {
 public:
  explicit ConsetPhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("ConsetImgUrl"), parent) {}
};
