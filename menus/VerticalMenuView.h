#pragma once

#include <QList>
#include <QVariantMap>
#include <memory>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

namespace platform {
class TableView;
}  // namespace platform

// The drop-down menu under the weather strip: rows from the resource list "VerticalMenu" (all of
// them logged out, those marked "IsLoggedShowBool" logged in). The vehicle and licence rows
// first bring the personal information and the licence up to date, then open what the states
// call for; the other rows open registration, password recovery, feedback, sharing and the login.
//
// The strip makes a new menu each time it opens and deletes it after closing. The answers of
// the syncs go to a small router the processing objects hold, never to the menu itself: an
// answer that comes after the menu closed still routes, and closes nothing.
class VerticalMenuView : public platform::View,
                         public platform::TableViewDataSource,
                         public platform::TableViewDelegate {
 public:
  static constexpr int kRowHeight = 38;
  static constexpr int kTableWidth = 150;

  // Row IDs.
  enum RowID { MyVehicles = 1, MyDriverLicence = 2, Register = 3, PasswordRecovery = 4, Feedback = 5, Share = 6, Login = 7 };

  explicit VerticalMenuView(QWidget* parent = nullptr);
  ~VerticalMenuView() override;

  // Picks the rows for the login state and lays the table out above the menu, ready to slide down.
  void InitView();
  // The nib action of the shade around the table: closes the menu.
  void HiddenVerticalNavigation();

  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  int HeightForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;
  // Acts on a row by its "ID".
  void SelectRowWithID(int rowID);

  platform::TableView* FButtonTableView() const { return table_; }
  const QList<QVariantMap>& FButtonConfigArray() const { return rows_; }
  int FID() const;

  // Closes the menu through the weather strip when it is open; does nothing otherwise.
  static void CloseMenu();
  // The strip is about to close the menu: with a user logged in, the licence and personal
  // information processing objects are let go now, before the screen the menu opened loads.
  static void MenuWillClose();

 private:
  class Router;

  platform::TableView* table_ = nullptr;
  QList<QVariantMap> rows_;
  std::shared_ptr<Router> router_;
};
