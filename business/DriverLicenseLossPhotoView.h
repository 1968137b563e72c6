/*
 * Passes the "DriverLicenseLossImgUrl" key to PhotoItemView through its constructor and adds
 * nothing else.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 驾驶证遗失登报发票.
class DriverLicenseLossPhotoView : public PhotoItemView {
 public:
  explicit DriverLicenseLossPhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("DriverLicenseLossImgUrl"), parent) {}
};
