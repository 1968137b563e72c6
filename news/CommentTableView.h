#pragma once

#include "shell/BaseTableView.h"

// The comments of an article, a 91-point row each (`data` holds CommentModel values); rows
// do nothing when tapped.
class CommentTableView : public BaseTableView {
 public:
  CommentTableView(const QRect& frame, QWidget* parent = nullptr);
  using BaseTableView::CellForRow;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  int HeightForRow(platform::TableView* table, platform::IndexPath indexPath) override;
};
