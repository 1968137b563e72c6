/*
 * Photo item bound to the form key "VehicleImgUrl"; PhotoItemView does the rest.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 机动车照片.
class VehiclePhotoView : public PhotoItemView {
 public:
  explicit VehiclePhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("VehicleImgUrl"), parent) {}
};
