/*
 * Passes the "DriverLicenseDemoteImgUrl" key to PhotoItemView through its constructor and adds
 * nothing else.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 驾驶证自愿降级声明.
class DriverLicenseDemotePhotoView : public PhotoItemView {
 public:
  explicit DriverLicenseDemotePhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("DriverLicenseDemoteImgUrl"), parent) {}
};
