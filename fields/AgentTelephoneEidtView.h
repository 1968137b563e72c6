/*
 * A text field of the form under the key "AgentTelephone"; all behaviour comes from
 * DataEditorTextItemView.
 */
#pragma once

#include "fields/DataEditorTextItemView.h"

// The agent's telephone.
class AgentTelephoneEidtView : public DataEditorTextItemView {
 public:
  explicit AgentTelephoneEidtView(QWidget* parent = nullptr) : DataEditorTextItemView(QStringLiteral("AgentTelephone"), parent) {}
};
