/*
 * Photo item bound to the form key "WriteOffImgUrl"; PhotoItemView does the rest.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 注销声明.
class WriteOffPhotoView : public PhotoItemView {
 public:
  explicit WriteOffPhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("WriteOffImgUrl"), parent) {}
};
