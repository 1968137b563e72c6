/*
 * Binds the plate-colour choice field to its resource key through the shared choice-field base.
 */
#pragma once

#include "fields/DataEditorChoiceItemView.h"

// The colour of the plate.
class LicenceColorSelectView : public DataEditorChoiceItemView {
 public:
  explicit LicenceColorSelectView(QWidget* parent = nullptr) : DataEditorChoiceItemView(QStringLiteral("LicenceColor"), parent) {}
};
