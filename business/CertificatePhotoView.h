/*
 * Passes the key CertificateImgUrl to PhotoItemView and adds nothing else.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 合格证.
class CertificatePhotoView : public PhotoItemView {
 public:
  explicit CertificatePhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("CertificateImgUrl"), parent) {}
};
