/*
 * Photo item bound to the form key "VehicleInvoicesImgUrl"; PhotoItemView does all the work.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 当地加油或过路费发票.
class VehicleInvoicesPhotoView : public PhotoItemView {
 public:
  explicit VehicleInvoicesPhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("VehicleInvoicesImgUrl"), parent) {}
};
