/*
 * Vehicle sales invoice photo view, tied to the SalesInvoiceImgUrl row of the photo member table.
 */
#pragma once

#include "business/PhotoItemView.h"

// Document photo: 机动车销售发票.
class SalesInvoicePhotoView : public PhotoItemView {
 public:
  explicit SalesInvoicePhotoView(QWidget* parent = nullptr) : PhotoItemView(QStringLiteral("SalesInvoiceImgUrl"), parent) {}
};
