#pragma once

#include "fields/DataEditorChoiceItemView.h"

// Which part of the vehicle licence is applied for.
class RequestToTypeSelectView : public DataEditorChoiceItemView {
 public:
  explicit RequestToTypeSelectView(QWidget* parent = nullptr) : DataEditorChoiceItemView(QStringLiteral("RequestToType"), parent) {}
};
