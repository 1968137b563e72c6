#pragma once

#include "fields/DataEditorTextItemView.h"

// The holder's identity number; a required one starts with the user's own.
class HolderNumberEidtView : public DataEditorTextItemView {
 public:
  explicit HolderNumberEidtView(QWidget* parent = nullptr) : DataEditorTextItemView(QStringLiteral("HolderNumber"), parent) {}
};
