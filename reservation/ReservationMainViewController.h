/*
 * Declares the category list controller, which serves as the table's data source and delegate and
 * as the GetParents reply delegate.
 */
#pragma once

#include <QPointer>
#include <QVariantList>

#include "api/RequestCatalogue.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

// "预约服务": the server's reservation categories with their icons. Anyone may look; choosing a
// category asks for a login first.
class ReservationMainViewController : public platform::ViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate,
                                      public GetParentsDelegate {
 public:
  explicit ReservationMainViewController(const QString& nibName);

  void LoadView() override;
  void viewDidLoad() override;

  void GetParentsFinish(const QVariantMap& reply) override;
  void GetParentsError(const platform::Error& error) override;

  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;

  // The category dictionaries from the reply's "Data", one per table row.
  QVariantList FDatasArray;
  // Row whose title is drawn highlighted, and the one unhighlighted on the next selection.
  int FLastIndexInteger = 0;
  // Becomes null if the table is destroyed, which GetParentsFinish checks.
  QPointer<platform::TableView> FMainTableView;
};
