/*
 * Passes the "DriverLicenseBackImgUrl" key to PhotoItemView through its constructor and adds
 * nothing else.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 驾驶证副本.
class DriverLicenseBackPhotoView : public PhotoItemView {
 public:
  explicit DriverLicenseBackPhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("DriverLicenseBackImgUrl"), parent) {}
};
