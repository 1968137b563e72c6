/*
 * Text field for the driving school, driven by the "DriveingSchool" row.
 */
#pragma once

#include "fields/DataEditorTextItemView.h"

// The driving school.
class DriveingSchoolEditView : public DataEditorTextItemView {
 public:
  explicit DriveingSchoolEditView(QWidget* parent = nullptr) : DataEditorTextItemView(QStringLiteral("DriveingSchool"), parent) {}
};
