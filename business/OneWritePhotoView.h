#pragma once

#include "business/PhotoItemView.h"

// Document photo: 一寸白底近期彩照.
class OneWritePhotoView : public PhotoItemView {
 public:
  explicit OneWritePhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("OneWriteImgUrl"), parent) {}
};
