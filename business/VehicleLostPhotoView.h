/*
 * Photo item bound to the form key "VehicleLostImgUrl"; PhotoItemView does the rest.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 行驶证遗失（损毁）声明.
class VehicleLostPhotoView : public PhotoItemView {
 public:
  explicit VehicleLostPhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("VehicleLostImgUrl"), parent) {}
};
