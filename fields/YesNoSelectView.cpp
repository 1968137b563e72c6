/*
 * A yes/no radio question whose selected text is the option's own text. InitView chooses option 1;
 * the audit view disables the buttons and shows a stored answer. A tap records the option before
 * reporting it.
 */
#include "fields/YesNoSelectView.h"

YesNoSelectView::YesNoSelectView(const QString& formKey, const QString& caption, QWidget* parent)
    : DataEditorRadioItemView(caption, QStringLiteral("是"), QStringLiteral("否"), parent) {
  setObjectName(formKey);
}

void YesNoSelectView::Answer(int option) {
  FSelectContent = OptionText(option);
  ShowChosen(option);
}

void YesNoSelectView::InitView() { Answer(1); }

void YesNoSelectView::InitAuditViewWithContent(const QString& stored) {
  DisableButtons();
  // A stored text that matches neither option leaves the current choice as it was.
  if (stored == OptionText(1)) Answer(1);
  if (stored == OptionText(2)) Answer(2);
}

void YesNoSelectView::Tapped(int option) {
  Answer(option);
  // FSelectContent is updated before the hook, so a subclass reading GetSelectContent sees the new
  // answer.
  Answered(FSelectContent);
}
