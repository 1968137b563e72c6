#pragma once

#include "business/PhotoItemView.h"

// Document photo: 交强险凭证交管部门留存联.
class InsuranceRetainedFilePhotoView : public PhotoItemView {
 public:
  explicit InsuranceRetainedFilePhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("InsuranceRetainedFileImgUrl"), parent) {}
};
