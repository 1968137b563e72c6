#pragma once

#include "fields/DataEditorTextItemView.h"

// A company holder's organisation code, sent as the holder's number; upper-cased.
class CompanyNumberEditView : public DataEditorTextItemView {
 public:
  explicit CompanyNumberEditView(QWidget* parent = nullptr) : DataEditorTextItemView(QStringLiteral("CompanyNumber"), parent) {}
};
