/*
 * Drives the holder-nature radio field, showing taps at once and reporting them to the owner
 * later.
 */
#include "fields/HolderNatureIdSelectView.h"

#include "platform/core/RunLoop.h"

HolderNatureIdSelectView::HolderNatureIdSelectView(QWidget* parent)
    : DataEditorRadioItemView(QStringLiteral("持有人性质"), QStringLiteral("个人"), QStringLiteral("单位"), parent) {
  setObjectName(QStringLiteral("HolderNatureId"));
}

void HolderNatureIdSelectView::SetDefaultHolderNatureID(int natureId) {
  // Any other value leaves both the shown choice and the stored ID unchanged.
  if (natureId != 1 && natureId != 2) return;
  ShowChosen(natureId);
  FHolderNatureID = natureId;
}

void HolderNatureIdSelectView::SetHolderNatureIDSelectWithViewController(DataEditorItemViewOwner* owner) {
  InitViewWithViewViewController(owner, FormScrollView());
}

void HolderNatureIdSelectView::Tapped(int option) {
  ShowChosen(option);
  // The owner is looked up when the post runs; FHolderNatureID waits for the default the page sets
  // again.
  platform::RunLoop::Post(this, [this, option] {
    if (auto* owner = Owner()) owner->SetNatureId(option);
  });
}
