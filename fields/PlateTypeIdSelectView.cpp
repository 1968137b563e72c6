/*
 * Converts between the stored plate-type number and the name the choice field shows.
 */
#include "fields/PlateTypeIdSelectView.h"

#include "platform/ui/TextField.h"
#include "shell/ResourceList.h"

PlateTypeIdSelectView::PlateTypeIdSelectView(QWidget* parent)
    : DataEditorChoiceItemView(QStringLiteral("PlateTypeId"), parent) {}

void PlateTypeIdSelectView::SetCheckContent(const QString& text) {
  const QStringList types = ResourceList::Texts(QStringLiteral("PlateTypes"));
  bool isNumber = false;
  const int number = text.toInt(&isNumber);
  // Example: "2" shows the second name; a non-number or out-of-range value leaves the text, which
  // still becomes the check content.
  if (isNumber && number >= 1 && number <= types.size()) FTextField()->SetText(types.at(number - 1));
  FCheckContent = FTextField()->Text();
}

int PlateTypeIdSelectView::GetSelectID() {
  const int index = ResourceList::Texts(QStringLiteral("PlateTypes")).indexOf(FTextField()->Text());
  if (index >= 0) FSelectID = index + 1;
  return FSelectID;
}
