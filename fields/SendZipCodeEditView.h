#pragma once

#include "fields/DataEditorTextItemView.h"

// The postcode of the pick-up address.
class SendZipCodeEditView : public DataEditorTextItemView {
 public:
  explicit SendZipCodeEditView(QWidget* parent = nullptr) : DataEditorTextItemView(QStringLiteral("SendZipCode"), parent) {}
};
