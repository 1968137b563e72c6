/*
 * A text field of the form under the key "AgentName"; all behaviour comes from
 * DataEditorTextItemView.
 */
#pragma once

#include "fields/DataEditorTextItemView.h"

// The agent's name.
class AgentNameEidtView : public DataEditorTextItemView {
 public:
  explicit AgentNameEidtView(QWidget* parent = nullptr) : DataEditorTextItemView(QStringLiteral("AgentName"), parent) {}
};
