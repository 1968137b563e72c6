/*
 * Passes the "HospitalImgUrl" key to PhotoItemView and adds nothing else.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 医院证明.
class HospitalPhotoView : public PhotoItemView {
 public:
  explicit HospitalPhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("HospitalImgUrl"), parent) {}
};
