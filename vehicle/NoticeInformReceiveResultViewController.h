/*
 * Declares a controller that is data source and delegate of its own table. FTableView is created
 * in LoadView and becomes the view, and FArray, filled in viewDidLoad, supplies every row.
 */
#pragma once

#include <QVariantList>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class TableView;
}  // namespace platform

// The notices: the groups of the shipped list "DataSoure", one row each, odd rows striped.
class NoticeInformReceiveResultViewController : public platform::ViewController,
                                                public platform::TableViewDataSource,
                                                public platform::TableViewDelegate {
 public:
  explicit NoticeInformReceiveResultViewController(const QString& nibName);
  ~NoticeInformReceiveResultViewController() override;

  void LoadView() override;
  void viewDidLoad() override;

  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  int HeightForRow(platform::TableView* table, platform::IndexPath indexPath) override;

  // Each element is read with toList() as one row's group, and its size is the row count.
  QVariantList FArray;
  // Set in LoadView; null before it.
  platform::TableView* FTableView = nullptr;
};
