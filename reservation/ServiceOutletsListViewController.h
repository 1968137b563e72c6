#pragma once

#include <QPointer>
#include <QVariantList>

#include "api/RequestCatalogue.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "shell/MainViewController.h"

namespace platform {
class TableView;
}  // namespace platform

// The outlets of one category (mode 1) or of one service-guide business (mode 2), titled with
// its name. Each row opens its station map; the title bar's button opens the map of all of
// them, and on that map the button leads back to the list.
class ServiceOutletsListViewController : public platform::ViewController,
                                         public platform::TableViewDataSource,
                                         public platform::TableViewDelegate,
                                         public ViewControllerWillShowDeleagte,
                                         public GetStationsCategoryDelegate,
                                         public GetServiceWithBuessIDDelegate {
 public:
  static constexpr int kRowHeight = 78;
  static constexpr int kPlainMarkTag = 1;
  static constexpr int kChosenMarkTag = 2;
  static constexpr int kNameTag = 7;
  static constexpr int kNumberTag = 8;
  static constexpr int kTitleBarButtonTag = 4101;

  explicit ServiceOutletsListViewController(const QString& nibName);
  ~ServiceOutletsListViewController() override;

  void SetFStationType(int type) { FStationTypeInteger = type; }
  void SetFStationName(const QString& name) { FStationName = name; }
  // Switches the page to the outlets of a service-guide business.
  void SetFBuss(const QString& business) {
    FBussString = business;
    ItemTypeIneger = 2;
  }

  void LoadView() override;
  void viewDidLoad() override;
  void createRequest();
  void GetServiceWithBuessID();
  void ClickShowMapListViewController();

  void ViewControllerWillShowViewController(const std::shared_ptr<platform::ViewController>& shown) override;
  void getStationCategoryFinish(const QVariantMap& reply) override { StationsArrived(reply); }
  void getStationCategoryError(const platform::Error& error) override;
  void GetServiceWithBuessIDFinish(const QVariantMap& reply) override { StationsArrived(reply); }
  void GetServiceWithBuessIDError(const platform::Error& error) override;

  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  int HeightForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;

  int ItemTypeIneger = 1;
  int FStationTypeInteger = 0;
  QString FBussString;
  QString FStationName;
  QVariantList FBusinessStationArray;
  int lastIndex = -1;
  QPointer<platform::TableView> FServiceOutletsListTableView;

 private:
  void StationsArrived(const QVariantMap& reply);
  void ShowChosen(platform::TableViewCell* cell, bool chosen);
};
