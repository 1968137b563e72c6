/*
 * Lists the categories in a single-section table and keeps the chosen row in lastIndex_.
 * CellForRow colours each row from lastIndex_. DidSelectRow recolours the old and new cells at
 * once, then tells the select delegate. setTitleArray resets the choice to row 0 only when the
 * list really changes.
 */
#include "news/NewsTitleTableView.h"

#include "news/NewsTitleCell.h"
#include "platform/ui/Color.h"

namespace {

const char kCellIdentifier[] = "TitleCell";
const char kOtherColor[] = "#333333";

// Compares entries by position on Id, Name and Code. SortOrder is not compared, so lists that
// differ only in SortOrder count as the same.
bool SameList(const QList<NewsTitleModel>& a, const QList<NewsTitleModel>& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    if (a[i].Id != b[i].Id || a[i].Name != b[i].Name || a[i].Code != b[i].Code) return false;
  }
  return true;
}

}  // namespace

// Full red, half green and no blue.
const QColor NewsTitleTableView::kChosenColor = QColor::fromRgbF(1.0, 0.5, 0.0);

NewsTitleTableView::NewsTitleTableView(const QRect& frame, QWidget* parent)
    : platform::TableView(frame, platform::TableViewStyle::Plain, parent) {
  SetDataSource(this);
  SetDelegate(this);
}

void NewsTitleTableView::setTitleArray(const QList<NewsTitleModel>& titles) {
  // lastIndex_ starts at -1. The first non-empty list differs from the empty one held, so row 0
  // becomes the chosen row. An equal list keeps the current choice. The table is not reloaded
  // here.
  if (!SameList(titles, titleArray_)) lastIndex_ = 0;
  titleArray_ = titles;
}

int NewsTitleTableView::NumberOfRowsInSection(platform::TableView*, int) { return static_cast<int>(titleArray_.size()); }

int NewsTitleTableView::HeightForRow(platform::TableView*, platform::IndexPath) { return 36; }

platform::TableViewCell* NewsTitleTableView::CellForRow(platform::TableView* table, platform::IndexPath indexPath) {
  auto* cell = dynamic_cast<NewsTitleCell*>(table->DequeueReusableCell(QString::fromLatin1(kCellIdentifier)));
  if (!cell) cell = new NewsTitleCell(QString::fromLatin1(kCellIdentifier));
  cell->setNewsTitleModel(titleArray_.value(indexPath.row));
  // The colour is set on every fill, because a reused cell keeps whatever colour it had before.
  cell->settitleColor(indexPath.row == lastIndex_ ? kChosenColor : platform::ColorWithString(QString::fromLatin1(kOtherColor)));
  return cell;
}

void NewsTitleTableView::DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) {
  // lastIndex_ is -1 until a changed list arrives. The cast check skips a row that has no cell to
  // recolour.
  if (lastIndex_ >= 0) {
    if (auto* last = dynamic_cast<NewsTitleCell*>(table->CellForRow(platform::IndexPath{indexPath.section, lastIndex_})))
      last->settitleColor(platform::ColorWithString(QString::fromLatin1(kOtherColor)));
  }
  lastIndex_ = indexPath.row;
  if (auto* chosen = dynamic_cast<NewsTitleCell*>(table->CellForRow(indexPath))) chosen->settitleColor(kChosenColor);
  // The delegate gets only the row number; the section is dropped.
  if (auto* delegate = selectDelegate_.Get()) delegate->didSelectRowAtIndexPath(indexPath.row);
}
