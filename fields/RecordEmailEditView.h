#pragma once

#include "fields/DataEditorTextItemView.h"

// The e-mail address to put on record.
class RecordEmailEditView : public DataEditorTextItemView {
 public:
  explicit RecordEmailEditView(QWidget* parent = nullptr) : DataEditorTextItemView(QStringLiteral("RecordEmail"), parent) {}
};
