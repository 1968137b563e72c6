#pragma once

#include "business/PhotoItemView.h"

// Document photo: 单位组织机构代码证.
class OrganizationPhotoView : public PhotoItemView {
 public:
  explicit OrganizationPhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("OrganizationImgUrl"), parent) {}
};
