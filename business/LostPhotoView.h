#pragma once

#include "business/PhotoItemView.h"

// Document photo: 遗失声明.
class LostPhotoView : public PhotoItemView {
 public:
  explicit LostPhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("LostImgUrl"), parent) {}
};
