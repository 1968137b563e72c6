#pragma once

#include "fields/DataEditorChoiceItemView.h"

// Which plates are applied for: the pair, the front or the back.
class RequestPlateUnitSelectView : public DataEditorChoiceItemView {
 public:
  explicit RequestPlateUnitSelectView(QWidget* parent = nullptr) : DataEditorChoiceItemView(QStringLiteral("RequestPlateUnit"), parent) {}
};
