/*
 * Passes the key DamageImgUrl to PhotoItemView; nothing else added.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 损毁声明.
class DamagePhotoView : public PhotoItemView {
 public:
  explicit DamagePhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("DamageImgUrl"), parent) {}
};
