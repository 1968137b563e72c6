#pragma once

#include "fields/DataEditorTextItemView.h"

// The address to put on record (a text view).
class RecordAddressEditView : public DataEditorTextItemView {
 public:
  explicit RecordAddressEditView(QWidget* parent = nullptr) : DataEditorTextItemView(QStringLiteral("RecordAddress"), parent) {}
};
