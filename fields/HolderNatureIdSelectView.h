#pragma once

#include "fields/DataEditorRadioItemView.h"

// Personal (1) or company (2) holder. A tap tells the page on the next turn of the run loop,
// since the page rebuilds its fields, this one included, and sets the default again.
class HolderNatureIdSelectView : public DataEditorRadioItemView {
 public:
  explicit HolderNatureIdSelectView(QWidget* parent = nullptr);

  void SetDefaultHolderNatureID(int natureId);
  void SetHolderNatureIDSelectWithViewController(DataEditorItemViewOwner* owner);
  void InitAuditView() { DisableButtons(); }
  void PersonalButton() { Tapped(1); }
  void CompanyButton() { Tapped(2); }
  int HolderNatureID() const { return FHolderNatureID; }

 protected:
  void Tapped(int option) override;

 private:
  int FHolderNatureID = 0;
};
