/*
 * Declares a controller that is both the data source and the delegate of its own table, and that
 * receives the function-configuration request's reply or error through GetFunctionConfigDelegate.
 * FMainTableView is the table. FDataMutableArray is the list kept for it, and InitViewWithData
 * takes a list of functions.
 */
#pragma once

#include <QVariantList>
#include <memory>

#include "api/RequestCatalogue.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

class BusinessControlCenter;

namespace platform {
class TableView;
}

// "业务办理" menu: the business functions the server switched on for "yewubanli" that the shipped
// list "BusinessProcess" knows; a row starts its business type's application.
class VehicleInspectionViewController : public platform::ViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate,
                                        public GetFunctionConfigDelegate {
 public:
  // Height of each row in the menu table, in the platform's layout units.
  static constexpr int kRowHeight = 78;
  // View tag that marks the title inside a row cell.
  static constexpr int kTitleTag = 1;
  // View tag that marks the logo inside a row cell.
  static constexpr int kLogoTag = 2;

  explicit VehicleInspectionViewController(const QString& nibName);
  ~VehicleInspectionViewController() override;

  void LoadView() override;
  void viewDidLoad() override;

  void InitViewWithData(const QVariantList& functions);

  void GetFunctionConfigFinish(const QVariantMap& reply) override;
  void GetFunctionConfigError(const platform::Error& error) override;

  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  int HeightForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;

  platform::TableView* FMainTableView = nullptr;
  // Starts at -1, which lies below any valid row index.
  int FLastIndexInteger = -1;
  QVariantList FDataMutableArray;

 private:
  // Held weakly, so this controller never keeps the control centre alive.
  std::weak_ptr<BusinessControlCenter> centre_;
};
