/*
 * Photo item bound to the form key "VehiclePlateDamageImgUrl"; PhotoItemView does all the work.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 机动车号牌损毁声明.
class VehiclePlateDamagePhotoView : public PhotoItemView {
 public:
  explicit VehiclePlateDamagePhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("VehiclePlateDamageImgUrl"), parent) {}
};
