#pragma once

#include "fields/DataEditorChoiceItemView.h"

// The type of identity document, from the shipped list "Credentials".
class IdCardTypeSelectView : public DataEditorChoiceItemView {
 public:
  explicit IdCardTypeSelectView(QWidget* parent = nullptr) : DataEditorChoiceItemView(QStringLiteral("PapersType"), parent) {}
};
