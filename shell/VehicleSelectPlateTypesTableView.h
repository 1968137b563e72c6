#pragma once

#include <QStringList>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

namespace platform {
class TableView;
}  // namespace platform

class VehicleSelectPlateTypesTableView;

// The owner of a drop-down list, told which row was tapped.
class VehicleSelectPlateTypesTableViewDelegate : public platform::DelegateBase {
 public:
  virtual void SelectPlateTypesWithID(VehicleSelectPlateTypesTableView* list, int index) {}
};

// The drop-down list a form opens right under the field that asked: a table of texts. The
// owner places, fills, shows and hides it and tags each opening with the asking field's
// select-type code (FSelectType), which comes back unchanged; the list only reports the row.
class VehicleSelectPlateTypesTableView : public platform::View,
                                         public platform::TableViewDataSource,
                                         public platform::TableViewDelegate {
 public:
  static constexpr int kRowHeight = 30;

  explicit VehicleSelectPlateTypesTableView(QWidget* parent = nullptr);
  ~VehicleSelectPlateTypesTableView() override;

  void setDelegate(VehicleSelectPlateTypesTableViewDelegate* delegate);
  void InitWithData(const QStringList& rows);
  int FSelectType() const { return selectType_; }
  void setFSelectType(int selectType) { selectType_ = selectType; }
  const QStringList& FItemsArray() const { return rows_; }
  platform::TableView* FItemTableView() const { return table_; }

  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  platform::TableView* table_;
  QStringList rows_;
  int selectType_ = 0;
  platform::WeakDelegate<VehicleSelectPlateTypesTableViewDelegate> delegate_;
};
