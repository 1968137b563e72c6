#pragma once

#include "fields/DataEditorTextItemView.h"

// A company holder's name, sent as the holder's name.
class CompanyNameEditView : public DataEditorTextItemView {
 public:
  explicit CompanyNameEditView(QWidget* parent = nullptr) : DataEditorTextItemView(QStringLiteral("CompanyName"), parent) {}
};
