#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "shell/VehicleSelectPlateTypesTableView.h"
#include "shell/VehicleSelectPullDownTableView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UserActions.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowTaps.h"

namespace testing_support {

// Taps a row of a form's drop-down list as the user would, where it shows in the window.
inline void ChooseListRow(VehicleSelectPlateTypesTableView* list, int index) {
  ProcessEvents();
  platform::TableViewCell* cell = list->FItemTableView()->CellForRow({0, index});
  ASSERT_NE(cell, nullptr) << "row " << index << " is not on screen";
  TapInWindow(cell);
  ProcessEvents();
}

// Scrolls the list just far enough to show the row with this text and taps it.
inline void ChooseListRow(VehicleSelectPlateTypesTableView* list, const QString& text) {
  const int index = static_cast<int>(list->FItemsArray().indexOf(text));
  ASSERT_GE(index, 0) << text.toStdString() << " is not offered";
  const int row = VehicleSelectPlateTypesTableView::kRowHeight;
  list->FItemTableView()->SetContentOffset(QPoint(0, std::max(0, index * row - (list->height() - row))));
  ChooseListRow(list, index);
}

// Scrolls a pull-down list just far enough to show the row and taps it where it shows in the
// window, as the user would.
inline void ChoosePullDownRow(VehicleSelectPullDownTableView* list, int index) {
  ASSERT_TRUE(list->isVisible()) << "the list is not open";
  ASSERT_GE(index, 0);
  ASSERT_LT(index, list->DataSoure().size());
  list->tableView()->ScrollToRow({0, index}, platform::TableViewScrollPosition::None, false);
  ProcessEvents();
  platform::TableViewCell* cell = list->tableView()->CellForRow({0, index});
  ASSERT_NE(cell, nullptr) << "row " << index << " is not on screen";
  TapInWindow(cell);
  ProcessEvents();
}

}  // namespace testing_support
