/*
 * Passes the "DrivingLicenseImgUrl" key to PhotoItemView through its constructor and adds nothing
 * else.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 行驶证正页、副页正面.
class DrivingLicensePhotoView : public PhotoItemView {
 public:
  explicit DrivingLicensePhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("DrivingLicenseImgUrl"), parent) {}
};
