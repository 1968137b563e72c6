#pragma once

#include "fields/DataEditorChoiceItemView.h"

// The reason for the application; its rows are the item's choices.
class ApplyReasonIdSelectView : public DataEditorChoiceItemView {
 public:
  explicit ApplyReasonIdSelectView(QWidget* parent = nullptr) : DataEditorChoiceItemView(QStringLiteral("ApplyReasonId"), parent) {}
};
