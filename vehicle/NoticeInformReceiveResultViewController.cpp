/*
 * Lists notice groups from the bundled resource "DataSoure". Each entry is a list of items shown
 * as one row by NoticeInformReceiveResultTableViewCell and striped by row index. Heights come from
 * HeightForGroup at the table's width, so each row fits what its cell lays out.
 */
#include "vehicle/NoticeInformReceiveResultViewController.h"

#include "platform/ui/Device.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/ResourceList.h"
#include "vehicle/NoticeInformReceiveResultTableViewCell.h"
#include "shell/ScreenFeedback.h"
#include "vehicle/StripedRows.h"

NoticeInformReceiveResultViewController::NoticeInformReceiveResultViewController(const QString& nibName)
    : ViewController(nibName) {}

NoticeInformReceiveResultViewController::~NoticeInformReceiveResultViewController() = default;

void NoticeInformReceiveResultViewController::LoadView() {
  QSize size = platform::Device::ScreenSize();
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  FTableView = new platform::TableView(QRect(QPoint(0, 0), size), platform::TableViewStyle::Plain);
  platform::SetBackgroundColor(FTableView, Qt::white);
  SetView(FTableView);
}

void NoticeInformReceiveResultViewController::viewDidLoad() {
  ScreenFeedback::SetTitle(QStringLiteral("查询结果"));
  // The list is read once, before the data source is set and the table reloads.
  FArray = ResourceList::Array(QStringLiteral("DataSoure"));
  FTableView->SetDataSource(this);
  FTableView->SetDelegate(this);
  FTableView->ReloadData();
}

int NoticeInformReceiveResultViewController::NumberOfRowsInSection(platform::TableView*, int) {
  return static_cast<int>(FArray.size());
}

platform::TableViewCell* NoticeInformReceiveResultViewController::CellForRow(platform::TableView* table,
                                                                             platform::IndexPath indexPath) {
  // Built anew for every row: a cell never shows another row's items.
  auto* cell = new NoticeInformReceiveResultTableViewCell(table->width());
  cell->SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
  // The separator inset is set again on every cell request.
  table->SetSeparatorInset(0);
  StripedRows::Paint(cell, indexPath.row);
  cell->SetNoticeInformReceiveResultData(FArray.value(indexPath.row).toList());
  return cell;
}

int NoticeInformReceiveResultViewController::HeightForRow(platform::TableView* table, platform::IndexPath indexPath) {
  // An entry that is not a list converts to an empty list, which gets the fixed height of 60.
  return NoticeInformReceiveResultTableViewCell::HeightForGroup(FArray.value(indexPath.row).toList(), table->width());
}
