#pragma once

#include "fields/DataEditorTextItemView.h"

// The holder's name; a required one starts with the logged-in user's name.
class HolderNameEditView : public DataEditorTextItemView {
 public:
  explicit HolderNameEditView(QWidget* parent = nullptr) : DataEditorTextItemView(QStringLiteral("HolderName"), parent) {}
};
