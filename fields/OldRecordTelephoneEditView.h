#pragma once

#include "fields/DataEditorTextItemView.h"

// The telephone on record so far.
class OldRecordTelephoneEditView : public DataEditorTextItemView {
 public:
  explicit OldRecordTelephoneEditView(QWidget* parent = nullptr) : DataEditorTextItemView(QStringLiteral("OldRecordTelephone"), parent) {}
};
