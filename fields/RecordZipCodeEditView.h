#pragma once

#include "fields/DataEditorTextItemView.h"

// The postcode to put on record.
class RecordZipCodeEditView : public DataEditorTextItemView {
 public:
  explicit RecordZipCodeEditView(QWidget* parent = nullptr) : DataEditorTextItemView(QStringLiteral("RecordZipCode"), parent) {}
};
