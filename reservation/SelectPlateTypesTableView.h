#pragma once

#include "shell/VehicleSelectPlateTypesTableView.h"

class SelectPlateTypesTableView;

// The owner of a reservation form's drop-down list, told which row was tapped.
class SelectPlateTypesTableViewDelegate : public platform::DelegateBase {
 public:
  virtual void SelectTypeTableView(SelectPlateTypesTableView* list, int index) {}
};

// The small drop-down list of the reservation forms (plate types, plate prefixes, document
// types): the form's pull-down list with plain rows (a 14-point text on a clear background) and
// the reservation forms' delegate. FType tells the owner which list is shown; the view never
// reads it, hides itself or marks a row.
class SelectPlateTypesTableView : public VehicleSelectPlateTypesTableView {
 public:
  explicit SelectPlateTypesTableView(QWidget* parent = nullptr);

  void setDelegate(SelectPlateTypesTableViewDelegate* delegate) { delegate_.Set(delegate); }
  int FType() const { return FSelectType(); }
  void setFType(int type) { setFSelectType(type); }

  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;

 private:
  platform::WeakDelegate<SelectPlateTypesTableViewDelegate> delegate_;
};
