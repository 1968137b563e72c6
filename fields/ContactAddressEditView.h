#pragma once

#include "fields/DataEditorTextItemView.h"

// The contact address (a text view).
class ContactAddressEditView : public DataEditorTextItemView {
 public:
  explicit ContactAddressEditView(QWidget* parent = nullptr) : DataEditorTextItemView(QStringLiteral("ContactAddress"), parent) {}
};
