#pragma once

#include "fields/CascadeAddressView.h"

// The address on the applicant's identity document ("身份证明地址"): the cascade and the street,
// always shown, no default address.
class HolderCardAddressEidtView : public CascadeAddressView {
 public:
  explicit HolderCardAddressEidtView(QWidget* parent = nullptr);

  void InitDataWithViewController(DataEditorItemViewOwner* owner, platform::ScrollView* scrollView);
  void SetTipString(const QString& note, bool approved) override;
  bool CheckSpecification() override;
};
