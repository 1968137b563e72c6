#pragma once

#include <QString>
#include <QVariantList>

#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class TableView;
}  // namespace platform

// The settings centre of the logged-in user: rows from the "SetCenterViewData" list (log out,
// change the password, feedback, share), then the QR code with the app's version. A row's
// "ID" says what a tap does.
class SetCenterViewController : public platform::ViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate,
                                public platform::AlertViewDelegate {
 public:
  // Row actions by "ID".
  enum RowID { kLogOutID = 1, kChangePasswordID = 2, kFeedbackID = 3, kShareID = 4 };

  explicit SetCenterViewController(const QString& nibName);
  ~SetCenterViewController() override;

  void LoadView() override;
  void viewDidLoad() override;
  // Reads the rows of the resource and appends the closing section (QR code and version).
  void InitSectionData();

  int NumberOfSections(platform::TableView* table) override;
  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  int HeightForHeaderInSection(platform::TableView* table, int section) override;
  int HeightForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;
  // The log-out question: "确定" (index 1) logs out and opens the login screen.
  void ClickedButtonAtIndex(platform::AlertView* alert, int index) override;

  // Outlet.
  platform::TableView* FTableView = nullptr;
  // Sections, each a list of row dictionaries ("ID", "Title", "Image", "VersionNumber").
  QVariantList FSectionArray;

 private:
  bool IsClosingSection(int section) const;
};
