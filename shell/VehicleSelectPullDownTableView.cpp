/*
 * A white, grey-bordered view holding a plain table of texts that reports a tapped row's index to
 * a weakly held delegate. It connects itself to the table at construction, so it can be filled at
 * any later point with InitDataSoure, and every row shares one reuse identifier. A tap paints that
 * row's text white before reporting it, and CellForRow restores the dark text whenever a cell is
 * handed out again.
 */
#include "shell/VehicleSelectPullDownTableView.h"

#include <QPointer>

#include "shell/ListClosing.h"
#include "shell/ListRoom.h"
#include "shell/PullDoneTableViewCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewTools.h"

VehicleSelectPullDownTableView::VehicleSelectPullDownTableView(const QRect& frame, QWidget* parent)
    : View(frame, parent),
      tableView_(new platform::TableView(QRect(QPoint(0, 0), frame.size()), platform::TableViewStyle::Plain, this)) {
  tableView_->SetSeparatorStyle(platform::TableViewSeparatorStyle::None);
  new ListRoom(this);
  new ListClosing(this);
  tableView_->SetDataSource(this);
  tableView_->SetDelegate(this);
  platform::SetBackgroundColor(this, Qt::white);
  platform::SetBorder(this, 1, Qt::lightGray);
}

VehicleSelectPullDownTableView::~VehicleSelectPullDownTableView() {
  // The table outlives this part of the object for a moment; it must not ask a half-gone list.
  tableView_->SetDataSource(nullptr);
  tableView_->SetDelegate(nullptr);
}

void VehicleSelectPullDownTableView::setPullDownTableViewDelegate(VehicleSelectPullDownTableViewDelegate* delegate) {
  delegate_.Set(delegate);
}

void VehicleSelectPullDownTableView::InitDataSoure(const QStringList& rows) {
  DataSoure_ = rows;
  // Each opening is a new list: it starts at its first row.
  tableView_->SetContentOffset(QPoint(0, 0));
  tableView_->ReloadData();
}

void VehicleSelectPullDownTableView::resizeEvent(QResizeEvent* event) {
  View::resizeEvent(event);
  tableView_->setGeometry(rect());
}

int VehicleSelectPullDownTableView::NumberOfRowsInSection(platform::TableView*, int) {
  return static_cast<int>(DataSoure_.size());
}

platform::TableViewCell* VehicleSelectPullDownTableView::CellForRow(platform::TableView* table,
                                                                    platform::IndexPath indexPath) {
  auto* cell = dynamic_cast<PullDoneTableViewCell*>(
      table->DequeueReusableCell(QString::fromLatin1(PullDoneTableViewCell::kReuseIdentifier)));
  if (!cell) cell = new PullDoneTableViewCell;
  // A reused cell whose text was turned white by a tap shows its normal colour again.
  cell->settextWithColor(QColor(0x3e, 0x3a, 0x39));
  // QStringList::value gives empty text for a row past the list's end.
  cell->Text()->SetText(DataSoure_.value(indexPath.row));
  return cell;
}

void VehicleSelectPullDownTableView::DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) {
  // Only a cell the table currently holds for that row changes colour; the delegate is told even
  // when there is none.
  if (auto* cell = dynamic_cast<PullDoneTableViewCell*>(table->CellForRow(indexPath))) cell->settextWithColor(Qt::white);
  if (auto* delegate = delegate_.Get()) delegate->VehicleSelectPullDownTableView(this, indexPath.row);
}
