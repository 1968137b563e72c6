#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

class QWidget;

namespace platform {

class TableView;
class TableViewCell;

// What a table asks and tells its delegate; it is also the table's scroll-view delegate.
// Every method is optional. A height of -1 means the table's own default.
class TableViewDelegate : public ScrollViewDelegate {
 public:
  virtual int HeightForRow(TableView* table, IndexPath indexPath) { return -1; }
  virtual int HeightForHeaderInSection(TableView* table, int section) { return -1; }
  virtual int HeightForFooterInSection(TableView* table, int section) { return -1; }
  // A view returned here belongs to the table; a reload that does not return it again
  // deletes it.
  virtual QWidget* ViewForHeaderInSection(TableView* table, int section) { return nullptr; }
  virtual QWidget* ViewForFooterInSection(TableView* table, int section) { return nullptr; }
  virtual void WillDisplayCell(TableView* table, TableViewCell* cell, IndexPath indexPath) {}
  virtual void DidSelectRow(TableView* table, IndexPath indexPath) {}
  virtual void DidDeselectRow(TableView* table, IndexPath indexPath) {}
};

}  // namespace platform
