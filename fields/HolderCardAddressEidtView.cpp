/*
 * Builds the identity-document address on the cascade address view and adds its checks: a required
 * field needs a street, and one that must be edited must not equal the stored address.
 */
#include "fields/HolderCardAddressEidtView.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

HolderCardAddressEidtView::HolderCardAddressEidtView(QWidget* parent)
    : CascadeAddressView(QStringLiteral("身份证明地址"), {{23, 24, 25}, 100, false, false, false}, parent) {
  setObjectName(QStringLiteral("HolderCardAddress"));
}

void HolderCardAddressEidtView::InitDataWithViewController(DataEditorItemViewOwner* owner,
                                                           platform::ScrollView* scrollView) {
  InitViewWithViewViewController(owner, scrollView);
  // The cascade is set up only after the owner and scroll view are attached.
  SetUpCascade();
}

void HolderCardAddressEidtView::SetTipString(const QString& note, bool approved) {
  // The tip label is hidden before the base shows the note.
  FAddressTipLabel()->hide();
  CascadeAddressView::SetTipString(note, approved);
}

bool HolderCardAddressEidtView::CheckSpecification() {
  // Only the street is tested for emptiness.
  if (FIsRequired && StreetText().isEmpty()) return Fail(QStringLiteral("身份证明地址不能为空"), 2, FAddressTextView());
  if (FIsNeedEidt && AllEqualStored()) return Fail(QStringLiteral("请修改身份证明地址内容"), 2, FAddressTextView());
  return true;
}
