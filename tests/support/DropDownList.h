#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "shell/VehicleSelectPlateTypesTableView.h"
#include "shell/VehicleSelectPullDownTableView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UserActions.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowTaps.h"

namespace testing_support {

// Drags a list through the window as a finger would, coming to rest before it lifts, until the
// row lies whole inside the list.
inline void DragRowIntoSight(platform::TableView* table, int index) {
  const QRect row = table->RectForRow({0, index});
  ASSERT_FALSE(row.isEmpty()) << "there is no row " << index;
  QWidget* window = table->window();
  for (int drags = 0; drags < 40; ++drags) {
    const int top = table->ContentOffset().y();
    if (QRect(0, top, table->width(), table->height()).contains(row)) return;
    const QRect part = ShownPart(table);
    ASSERT_GT(part.height(), 20) << "the list is out of sight";
    // Upward (positive) moves the rows up, towards the later ones.
    const int reach = part.height() - 10;
    int move = std::clamp(row.center().y() - (top + table->height() / 2), -reach, reach);
    if (std::abs(move) < 6) move = move < 0 ? -6 : 6;
    const QPoint from(part.center().x(), move > 0 ? part.bottom() - 4 : part.top() + 4);
    platform::UserActions::Drag(window, table->mapTo(window, from), table->mapTo(window, from - QPoint(0, move)), 10, 200);
    VirtualClock().Advance(1);
    ProcessEvents();
  }
  FAIL() << "row " << index << " never came into the list";
}

// Taps a row where it shows in the window, as the user would; the row must show whole.
inline void TapRowWhereItShows(platform::TableView* table, int index) {
  ProcessEvents();
  platform::TableViewCell* cell = table->CellForRow({0, index});
  ASSERT_NE(cell, nullptr) << "row " << index << " is not on screen";
  ASSERT_TRUE(ShownWhole(cell)) << "row " << index << " is cut off or covered";
  TapInWindow(cell);
  ProcessEvents();
}

// Every row of an open list can be seen and tapped whole: the list shows whole in its window,
// and so does each row once the list is scrolled to it. The list is left at its first row.
inline void ExpectEveryRowShownWhole(QWidget* list, platform::TableView* table) {
  ProcessEvents();
  EXPECT_TRUE(ShownWhole(list)) << "the list is cut off or covered";
  const int rows = table->NumberOfRowsInSection(0);
  for (int index = 0; index < rows; ++index) {
    table->ScrollToRow({0, index}, platform::TableViewScrollPosition::None, false);
    ProcessEvents();
    platform::TableViewCell* cell = table->CellForRow({0, index});
    EXPECT_TRUE(cell && ShownWhole(cell)) << "row " << index << " of " << rows << " is cut off or covered";
  }
  table->SetContentOffset(QPoint(0, 0));
  ProcessEvents();
}

inline void ExpectEveryRowShownWhole(VehicleSelectPlateTypesTableView* list) {
  ExpectEveryRowShownWhole(list, list->FItemTableView());
}

inline void ExpectEveryRowShownWhole(VehicleSelectPullDownTableView* list) {
  ExpectEveryRowShownWhole(list, list->tableView());
}

// Taps a row of a form's drop-down list as the user would, where it shows in the window, once
// every row of the open list is seen to show whole.
inline void ChooseListRow(VehicleSelectPlateTypesTableView* list, int index) {
  ASSERT_TRUE(list->isVisible()) << "the list is not open";
  ExpectEveryRowShownWhole(list);
  DragRowIntoSight(list->FItemTableView(), index);
  TapRowWhereItShows(list->FItemTableView(), index);
}

// Drags the list to the row with this text and taps it.
inline void ChooseListRow(VehicleSelectPlateTypesTableView* list, const QString& text) {
  const int index = static_cast<int>(list->FItemsArray().indexOf(text));
  ASSERT_GE(index, 0) << text.toStdString() << " is not offered";
  ChooseListRow(list, index);
}

// Drags a pull-down list to the row and taps it where it shows in the window, as the user would,
// once every row of the open list is seen to show whole.
inline void ChoosePullDownRow(VehicleSelectPullDownTableView* list, int index) {
  ASSERT_TRUE(list->isVisible()) << "the list is not open";
  ASSERT_GE(index, 0);
  ASSERT_LT(index, list->DataSoure().size());
  ExpectEveryRowShownWhole(list);
  DragRowIntoSight(list->tableView(), index);
  TapRowWhereItShows(list->tableView(), index);
}

}  // namespace testing_support
