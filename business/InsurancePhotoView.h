#pragma once

#include "business/PhotoItemView.h"

// Document photo: 交强险保险单.
class InsurancePhotoView : public PhotoItemView {
 public:
  explicit InsurancePhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("InsuranceImgUrl"), parent) {}
};
