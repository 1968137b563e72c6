#pragma once

#include "fields/DataEditorTextItemView.h"

// The postcode of the delivery address.
class GetZipCodeEditView : public DataEditorTextItemView {
 public:
  explicit GetZipCodeEditView(QWidget* parent = nullptr) : DataEditorTextItemView(QStringLiteral("GetZipCode"), parent) {}
};
