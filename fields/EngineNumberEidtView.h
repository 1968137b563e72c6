#pragma once

#include "fields/DataEditorTextItemView.h"

// The last six characters of the engine number; upper-cased.
class EngineNumberEidtView : public DataEditorTextItemView {
 public:
  explicit EngineNumberEidtView(QWidget* parent = nullptr) : DataEditorTextItemView(QStringLiteral("EngineNumber"), parent) {}
};
