/*
 * Passes the "DriverLostImgUrl" key to PhotoItemView through its constructor and adds nothing
 * else.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 驾驶证遗失声明.
class DriverLostPhotoView : public PhotoItemView {
 public:
  explicit DriverLostPhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("DriverLostImgUrl"), parent) {}
};
