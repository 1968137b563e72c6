/*
 * Passes the key CompanyEntrustImgUrl to PhotoItemView and adds nothing else.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 加盖单位公章的委托书.
class CompanyEntrustPhotoView : public PhotoItemView {
 public:
  explicit CompanyEntrustPhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("CompanyEntrustImgUrl"), parent) {}
};
