/*
 * Passes the "DrivingLicenseBackupImgUrl" key to PhotoItemView through its constructor and adds
 * nothing else.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 行驶证正页背面.
class DrivingLicenseBackupPhotoView : public PhotoItemView {
 public:
  explicit DrivingLicenseBackupPhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("DrivingLicenseBackupImgUrl"), parent) {}
};
