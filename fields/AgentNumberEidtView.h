/*
 * A text field of the form under the key "AgentNumber"; all behaviour comes from
 * DataEditorTextItemView.
 */
#pragma once

#include "fields/DataEditorTextItemView.h"

// The agent's identity number.
class AgentNumberEidtView : public DataEditorTextItemView {
 public:
  explicit AgentNumberEidtView(QWidget* parent = nullptr) : DataEditorTextItemView(QStringLiteral("AgentNumber"), parent) {}
};
