/*
 * Makes and fills comment rows for CommentTableView. Cells are reused by identifier and made only
 * when none is free. Each cell gets the CommentModel stored at its row in `data`.
 */
#include "news/CommentTableView.h"

#include "news/CommentModel.h"
#include "news/CommentTableViewCell.h"

namespace {

const char kCellIdentifier[] = "NewsCommentCell";

}  // namespace

CommentTableView::CommentTableView(const QRect& frame, QWidget* parent)
    : BaseTableView(frame, platform::TableViewStyle::Plain, parent) {}

// Fixed height, sized to fit the cell's name line, its two-line text and its separator.
int CommentTableView::HeightForRow(platform::TableView*, platform::IndexPath) { return 91; }

platform::TableViewCell* CommentTableView::CellForRow(platform::TableView* table, platform::IndexPath indexPath) {
  auto* cell = dynamic_cast<CommentTableViewCell*>(table->DequeueReusableCell(QString::fromLatin1(kCellIdentifier)));
  if (!cell) cell = new CommentTableViewCell(QString::fromLatin1(kCellIdentifier));
  // A missing row or a value that is not a CommentModel gives a default model, which shows empty
  // labels.
  cell->setCommentModel(data.value(indexPath.row).value<CommentModel>());
  return cell;
}
