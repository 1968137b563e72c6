#pragma once

#include "fields/YesNoSelectView.h"

// Whether the licence was lost; the page hears each answer at once (a "否" brings the
// mail-back notice and the pick-up address).
class DriverLostSelectView : public YesNoSelectView {
 public:
  explicit DriverLostSelectView(QWidget* parent = nullptr)
      : YesNoSelectView(QStringLiteral("DriverLost"), QStringLiteral("驾驶证遗失"), parent) {}

  void SetViewController(DataEditorItemViewOwner* owner) { InitViewWithViewViewController(owner, FormScrollView()); }

 protected:
  void Answered(const QString& answer) override {
    if (auto* owner = Owner()) owner->SetSendAdressHiddenWithString(answer);
  }
};
