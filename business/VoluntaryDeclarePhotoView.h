/*
 * Photo item bound to the form key "VoluntaryDeclareImgUrl"; PhotoItemView does all the work.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 自愿办理业务声明.
class VoluntaryDeclarePhotoView : public PhotoItemView {
 public:
  explicit VoluntaryDeclarePhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("VoluntaryDeclareImgUrl"), parent) {}
};
