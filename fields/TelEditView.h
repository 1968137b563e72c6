#pragma once

#include "fields/DataEditorTextItemView.h"

// The contact telephone; a required one starts with the user's telephone, else the account.
class TelEditView : public DataEditorTextItemView {
 public:
  explicit TelEditView(QWidget* parent = nullptr) : DataEditorTextItemView(QStringLiteral("Telephone"), parent) {}
};
