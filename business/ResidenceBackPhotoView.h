/*
 * Residence permit back photo view, tied to the ResidenceBackupImgUrl row of the photo member
 * table.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 居住证背面.
class ResidenceBackPhotoView : public PhotoItemView {
 public:
  explicit ResidenceBackPhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("ResidenceBackupImgUrl"), parent) {}
};
