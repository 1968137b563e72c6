#pragma once

#include <QStringList>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

namespace platform {
class TableView;
}  // namespace platform

class VehicleSelectPullDownTableView;

// The owner of a pull-down list, told which row was tapped.
class VehicleSelectPullDownTableViewDelegate : public platform::DelegateBase {
 public:
  virtual void VehicleSelectPullDownTableView(::VehicleSelectPullDownTableView* list, int index) {}
};

// The pull-down choice list placed under a form field: a bordered table of texts. Its owner
// adds it hidden, gives it rows, moves it under the field, shows and hides it; the list only
// reports the tapped row. The three tags are the owner's, to remember which field asked.
class VehicleSelectPullDownTableView : public platform::View,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate {
 public:
  // The inner table fills the list, whatever frame the owner gives it later: a row is never
  // cut off by the list's edge.
  explicit VehicleSelectPullDownTableView(const QRect& frame, QWidget* parent = nullptr);
  ~VehicleSelectPullDownTableView() override;

  // Not owned; a gone delegate is never called.
  void setPullDownTableViewDelegate(VehicleSelectPullDownTableViewDelegate* delegate);
  // The rows, one text each, in order; reloads the table.
  void InitDataSoure(const QStringList& rows);
  const QStringList& DataSoure() const { return DataSoure_; }

  platform::TableView* tableView() const { return tableView_; }

  int PersonalInformation = 0;
  int DriverType = 0;
  int VehicleSelectType = 0;

  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  platform::TableView* tableView_;
  QStringList DataSoure_;
  platform::WeakDelegate<VehicleSelectPullDownTableViewDelegate> delegate_;
};
