#pragma once

#include <QVariantList>

#include "api/RequestCatalogue.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "shell/RowHighlight.h"

namespace platform {
class TableView;
}  // namespace platform

// The information enquiry menu: the enquiries the office's server offers now (its function
// configuration "xinxichaxun"), one row each with icon and name; a row opens its query screen
// by its key, with the row's name as the screen's title.
class InformationServiceViewController : public platform::ViewController,
                                         public GetFunctionConfigDelegate,
                                         public platform::TableViewDataSource,
                                         public platform::TableViewDelegate {
 public:
  static constexpr int kRowHeight = 75;
  // Tags inside a cell.
  enum Tags { kNameLabelTag = 1, kIconTag = 2 };

  explicit InformationServiceViewController(const QString& nibName);
  ~InformationServiceViewController() override;

  // The screen class a menu key opens; empty for a key of no screen.
  static QString ScreenForKey(const QString& key);

  void LoadView() override;
  void viewDidLoad() override;

  void GetFunctionConfigFinish(const QVariantMap& reply) override;
  void GetFunctionConfigError(const platform::Error& error) override;

  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  int HeightForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;

  platform::TableView* FInformationSpeciesTableView = nullptr;
  QVariantList FDatasArray;
  RowHighlight FHighlight{QColor(0x3C, 0xA3, 0xF7), Qt::black};
};
