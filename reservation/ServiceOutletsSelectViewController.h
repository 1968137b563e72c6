/*
 * Declares a page that shows outlet categories as table rows. It is its own table's data source
 * and delegate, and it also receives the station-category reply through getStationCategoryFinish
 * or getStationCategoryError. The controller is created from a nib name, builds its view in
 * LoadView and starts work in viewDidLoad.
 */
#pragma once

#include <QPointer>
#include <QVariantList>

#include "api/RequestCatalogue.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "shell/RowHighlight.h"

namespace platform {
class TableView;
}  // namespace platform

// "服务网点": the outlet categories as a list; a category opens its outlets.
class ServiceOutletsSelectViewController : public platform::ViewController,
                                           public platform::TableViewDataSource,
                                           public platform::TableViewDelegate,
                                           public GetStationsCategoryDelegate {
 public:
  // Fixed height, in points, that HeightForRow can answer for every row.
  static constexpr int kRowHeight = 78;
  // Tags by which a row's name and icon subviews are found again inside a cell.
  static constexpr int kNameTag = 1;
  static constexpr int kIconTag = 2;

  explicit ServiceOutletsSelectViewController(const QString& nibName);

  void LoadView() override;
  void viewDidLoad() override;
  void createRequest();

  void getStationCategoryFinish(const QVariantMap& reply) override;
  void getStationCategoryError(const platform::Error& error) override;

  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  int HeightForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;

  QVariantList FDatasArray;
  RowHighlight FHighlight;
  // A QPointer turns null once the table widget is destroyed, so code holding it can test it
  // before use.
  QPointer<platform::TableView> FMainTableView;
};
