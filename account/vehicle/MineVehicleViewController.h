#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include "account/binding/BindingDelegates.h"
#include "api/RequestCatalogue.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class TableView;
}

// The vehicles bound to the logged-in account with their examination state; a tap opens the
// state's screen, the last row adds a vehicle while the account has room for one. After the
// office accepted a vehicle submission or correction it syncs again when it shows again.
class MineVehicleViewController : public platform::ViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public GetVehicleStatusDelegate,
                                  public GetVehicleCountDelegate {
 public:
  enum Tags { kAddButtonTag = 71 };

  explicit MineVehicleViewController(const QString& nibName);
  ~MineVehicleViewController() override;

  void LoadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void BindingVehicleAction();

  void GetVehicleStatusOver(const QList<QVariantMap>& rows) override;
  void GetVehicleCountFinish(const QVariantMap& reply) override;
  void GetVehicleCountError(const platform::Error& error) override;

  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  int HeightForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;

  platform::TableView* tableView = nullptr;
  QList<QVariantMap> MineVehiceArray;
  int FBindingCountInteger = 0;
  int FSystemCountInteger = 3;
  QString FTipString;

 private:
  void Sync();

  // A vehicle of the account was submitted or corrected since the list was synced.
  bool stale_ = false;
};
