#pragma once

#include "fields/DataEditorChoiceItemView.h"

// The plate type, sent as its number: the 1-based position of its name in the shipped list
// "PlateTypes" ("小型汽车" 2, "挂车" 6, ...). A stored number is shown as its name.
class PlateTypeIdSelectView : public DataEditorChoiceItemView {
 public:
  explicit PlateTypeIdSelectView(QWidget* parent = nullptr);

  void SetCheckContent(const QString& text) override;
  // The number of the type shown; the last one found (0 at first) for a text outside the list.
  int GetSelectID();

 private:
  int FSelectID = 0;
};
