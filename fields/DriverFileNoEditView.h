/*
 * Text field for the driving-licence file number, "DriverFileNo" row.
 */
#pragma once

#include "fields/DataEditorTextItemView.h"

// The driving-licence file number.
class DriverFileNoEditView : public DataEditorTextItemView {
 public:
  explicit DriverFileNoEditView(QWidget* parent = nullptr) : DataEditorTextItemView(QStringLiteral("DriverFileNo"), parent) {}
};
