/*
 * Passes the "DriverLicenseImgUrl" key to PhotoItemView through its constructor and adds nothing
 * else.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 驾驶证正本.
class DriverLicensePhotoView : public PhotoItemView {
 public:
  explicit DriverLicensePhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("DriverLicenseImgUrl"), parent) {}
};
