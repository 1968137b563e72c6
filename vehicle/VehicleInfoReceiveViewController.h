#pragma once

#include <QStringList>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "shell/RowHighlight.h"

namespace platform {
class TableView;
}  // namespace platform

// The vehicle information query: two sample plates to choose from and the search button as the
// last row. Asks the server nothing; the search opens the sample result page.
class VehicleInfoReceiveViewController : public platform::ViewController,
                                         public platform::TableViewDataSource,
                                         public platform::TableViewDelegate {
 public:
  static constexpr int kRowHeight = 60;
  // Tags inside a plate row, and the search button's.
  enum Tags { kPlateLabelTag = 1, kMarkTag = 2, kSearchButtonTag = 3 };

  explicit VehicleInfoReceiveViewController(const QString& nibName);
  ~VehicleInfoReceiveViewController() override;

  void SetTipString(const QString& text) { FTipString = text; }

  void LoadView() override;
  void viewDidLoad() override;

  void CheckButton();

  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  int HeightForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;

  QString FTipString;
  QStringList FArray;
  RowHighlight FHighlight{QColor(0x3c, 0xa3, 0xf7), QColor(0x4d, 0x4d, 0x5d)};
  platform::TableView* FTableView = nullptr;
};
