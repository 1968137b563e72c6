#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "fields/VehicleSelectPlateTypesTableView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UserActions.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

// Taps a row of a form's drop-down list as the user would.
inline void ChooseListRow(VehicleSelectPlateTypesTableView* list, int index) {
  ProcessEvents();
  platform::TableViewCell* cell = list->FItemTableView()->CellForRow({0, index});
  ASSERT_NE(cell, nullptr) << "row " << index << " is not on screen";
  platform::UserActions::Tap(cell);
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

}  // namespace testing_support
