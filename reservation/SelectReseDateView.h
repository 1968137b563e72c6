#pragma once

#include <QPointer>
#include <QVariantList>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

namespace platform {
class TableView;
}  // namespace platform

// Told which slot of the list was chosen.
class SelectReseDateDelegate : public platform::DelegateBase {
 public:
  virtual void SelectTypeTableViewTypeWithID(int index) {}
};

// The drop-down list of a day's time slots; a taken slot is grey and cannot be chosen.
class SelectReseDateView : public platform::View,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate {
 public:
  static constexpr int kRowHeight = 40;

  explicit SelectReseDateView(QWidget* parent = nullptr);

  void InitWithItemFrame(const QRect& frame);
  void setFDateArray(const QVariantList& slotList) { FDateArray = slotList; }
  void TableViewLoadDate();
  // As tall as its rows, but no taller than `maxHeight` (then the rows scroll); at least a row.
  void FitRows(int maxHeight);
  void setDelegate(SelectReseDateDelegate* delegate) { delegate_.Set(delegate); }

  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  int HeightForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;

  QVariantList FDateArray;
  QPointer<platform::TableView> FTableView;

 private:
  platform::WeakDelegate<SelectReseDateDelegate> delegate_;
};
