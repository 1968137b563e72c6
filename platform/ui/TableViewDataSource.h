#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/WeakDelegate.h"

namespace platform {

class TableView;
class TableViewCell;

// Where a table gets its rows. The cell for a row comes from DequeueReusableCell when one is
// free, else is made new; the table owns it from then on.
class TableViewDataSource : public DelegateBase {
 public:
  virtual int NumberOfSections(TableView* table) { return 1; }
  virtual int NumberOfRowsInSection(TableView* table, int section) = 0;
  virtual TableViewCell* CellForRow(TableView* table, IndexPath indexPath) = 0;
};

}  // namespace platform
