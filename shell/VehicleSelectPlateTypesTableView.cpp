/*
 * A white view holding a plain table that lists the owner's texts and reports a tapped row's index
 * to a weakly held delegate. The table gets this object as its data source and delegate only in
 * InitWithData, so it shows nothing before the first call; the destructor detaches both again. The
 * table follows the view's size on every resize.
 */
#include "shell/VehicleSelectPlateTypesTableView.h"

#include "shell/ListClosing.h"
#include "shell/ListRoom.h"
#include "shell/PullDoneTableViewCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewTools.h"

VehicleSelectPlateTypesTableView::VehicleSelectPlateTypesTableView(QWidget* parent)
    : View(QRect(0, 0, 200, 100), parent),
      table_(new platform::TableView(QRect(0, 0, 200, 100), platform::TableViewStyle::Plain, this)) {
  table_->SetRowHeight(kRowHeight);
  new ListRoom(this);
  new ListClosing(this);
  platform::SetBackgroundColor(this, Qt::white);
}

VehicleSelectPlateTypesTableView::~VehicleSelectPlateTypesTableView() {
  table_->SetDataSource(nullptr);
  table_->SetDelegate(nullptr);
}

void VehicleSelectPlateTypesTableView::setDelegate(VehicleSelectPlateTypesTableViewDelegate* delegate) {
  delegate_.Set(delegate);
}

void VehicleSelectPlateTypesTableView::InitWithData(const QStringList& rows) {
  table_->SetDataSource(this);
  table_->SetDelegate(this);
  table_->SetSeparatorStyle(platform::TableViewSeparatorStyle::None);
  rows_ = rows;
  // Each opening is a new list: it starts at its first row.
  table_->SetContentOffset(QPoint(0, 0));
  table_->ReloadData();
}

void VehicleSelectPlateTypesTableView::resizeEvent(QResizeEvent* event) {
  View::resizeEvent(event);
  table_->setGeometry(rect());
}

int VehicleSelectPlateTypesTableView::NumberOfRowsInSection(platform::TableView*, int) {
  return static_cast<int>(rows_.size());
}

platform::TableViewCell* VehicleSelectPlateTypesTableView::CellForRow(platform::TableView* table,
                                                                      platform::IndexPath indexPath) {
  // The table's grey border is set again on every cell request.
  platform::SetBorder(table, 1, Qt::lightGray);
  // Each row index has its own reusable cell.
  const QString identifier = QStringLiteral("Cell%1").arg(indexPath.row);
  auto* cell = dynamic_cast<PullDoneTableViewCell*>(table->DequeueReusableCell(identifier));
  if (!cell) {
    cell = new PullDoneTableViewCell;
    cell->SetReuseIdentifier(identifier);
    cell->SetSeparator(true, 0, Qt::lightGray);
  }
  // QStringList::value gives empty text for a row past the list's end.
  cell->Text()->SetText(rows_.value(indexPath.row));
  return cell;
}

void VehicleSelectPlateTypesTableView::DidSelectRow(platform::TableView*, platform::IndexPath indexPath) {
  // Without a live delegate the tap is ignored; the index reported is the row number in the list
  // as given.
  if (auto* delegate = delegate_.Get()) delegate->SelectPlateTypesWithID(this, indexPath.row);
}
