#pragma once

#include "fields/DataEditorTextItemView.h"

// The telephone to put on record.
class NewRecordTelephoneEditView : public DataEditorTextItemView {
 public:
  explicit NewRecordTelephoneEditView(QWidget* parent = nullptr) : DataEditorTextItemView(QStringLiteral("NewRecordTelephone"), parent) {}
};
