#pragma once

#include "fields/DataEditorChoiceItemView.h"

// Whether the formal plates are delivered; no default, the user must choose.
class RequestPlateTypeSelectView : public DataEditorChoiceItemView {
 public:
  explicit RequestPlateTypeSelectView(QWidget* parent = nullptr) : DataEditorChoiceItemView(QStringLiteral("RequestPlateType"), parent) {}
};
