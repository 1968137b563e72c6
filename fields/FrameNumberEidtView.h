#pragma once

#include "fields/DataEditorTextItemView.h"

// The last six characters of the frame number; upper-cased.
class FrameNumberEidtView : public DataEditorTextItemView {
 public:
  explicit FrameNumberEidtView(QWidget* parent = nullptr) : DataEditorTextItemView(QStringLiteral("FrameNumber"), parent) {}
};
