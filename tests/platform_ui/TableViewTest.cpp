/*
 * Tests TableView layout, cell reuse, selection, reloading and touch handling, all driven by
 * SettingsTable, one object serving as both data source and delegate. Each test shapes
 * SettingsTable::rows before ReloadData, since the table asks for counts, heights and cells only
 * while it reloads or scrolls. SettingsTable::made counts the cells the data source had to build,
 * which lets tests tell reuse apart from creation. Time-based effects such as the fading highlight
 * move forward only when VirtualClock is advanced.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "tests/support/TestSupport.h"

using namespace platform;
using testing_support::VirtualClock;

namespace {

// Two sections like a settings screen: 25-point header over the first, 15 over the others,
// rows of 46 points, and a tall last row.
class SettingsTable : public TableViewDataSource, public TableViewDelegate {
 public:
  // Both counts come straight from rows, so a test that resizes rows must call ReloadData or
  // AppendRows before the table sees the change.
  int NumberOfSections(TableView*) override { return static_cast<int>(rows.size()); }
  int NumberOfRowsInSection(TableView*, int section) override { return static_cast<int>(rows[section].size()); }
  // The identifier depends only on the section, so a cell that section 0 gave up is never handed
  // to section 1.
  TableViewCell* CellForRow(TableView* table, IndexPath path) override {
    const QString identifier = path.section == 1 ? "SetCenterViewImageCell" : "SetCenterViewTitleCell";
    TableViewCell* cell = table->DequeueReusableCell(identifier);
    // A null from the dequeue means no cell with this identifier was waiting. Only then is a cell
    // built and made incremented, so a reload that reuses every cell leaves made unchanged.
    if (!cell) {
      cell = new TableViewCell(TableViewCellStyle::Default, identifier);
      ++made;
    }
    cell->TextLabel()->SetText(rows[path.section][path.row]);
    return cell;
  }
  // Only section 1's rows are tall (224); every other row is 46, which the offsets computed in the
  // tests below rely on.
  int HeightForRow(TableView*, IndexPath path) override { return path.section == 1 ? 224 : 46; }
  int HeightForHeaderInSection(TableView*, int section) override { return section == 0 ? 25 : 15; }
  QWidget* ViewForHeaderInSection(TableView*, int section) override {
    auto* header = new Label;
    header->SetText(QString("section %1").arg(section));
    return header;
  }
  // The path is recorded before the deselect, so a test sees every tap even though the table ends
  // with no selected row.
  void DidSelectRow(TableView* table, IndexPath path) override {
    selected.push_back(path);
    table->DeselectRow(path, true);
  }

  // Two sections by default: three titles in section 0 and one in section 1. Several tests replace
  // or pop these before loading.
  std::vector<std::vector<QString>> rows{{"退出登录", "修改密码", "意见反馈"}, {"二维码"}};
  std::vector<IndexPath> selected;
  // Counts cells constructed in CellForRow, not cells returned.
  int made = 0;
};

TEST(TableViewTest, TwoSectionsWithCustomHeights) {
  TableView table(QRect(0, 0, 320, 568), TableViewStyle::Grouped);
  SettingsTable data;
  table.SetDataSource(&data);
  table.SetDelegate(&data);
  table.ReloadData();

  ASSERT_EQ(table.NumberOfSections(), 2);
  EXPECT_EQ(table.NumberOfRowsInSection(0), 3);
  EXPECT_EQ(table.RectForHeaderInSection(0), QRect(0, 0, 320, 25));
  EXPECT_EQ(table.RectForRow({0, 0}), QRect(0, 25, 320, 46));
  // Row 2's top is 25 + 2 × 46 = 117, and it ends at 163.
  EXPECT_EQ(table.RectForRow({0, 2}), QRect(0, 117, 320, 46));
  // The grouped style's default footer (10) sits between the sections.
  EXPECT_EQ(table.RectForHeaderInSection(1), QRect(0, 173, 320, 15));
  // Section 1's header ends at 173 + 15 = 188, so its single row starts there.
  EXPECT_EQ(table.RectForRow({1, 0}), QRect(0, 188, 320, 224));
  // The last row ends at 188 + 224 = 412, and the grouped footer adds 10.
  EXPECT_EQ(table.ContentSize().height(), 188 + 224 + 10);

  ASSERT_NE(table.CellForRow({1, 0}), nullptr);
  EXPECT_EQ(table.CellForRow({1, 0})->ReuseIdentifier(), "SetCenterViewImageCell");
  EXPECT_EQ(table.CellForRow({0, 1})->TextLabel()->Text(), "修改密码");
  EXPECT_EQ(table.CellForRow({1, 0})->geometry(), QRect(0, 188, 320, 224));
  auto* header = dynamic_cast<Label*>(table.HeaderViewForSection(1));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->Text(), "section 1");
  EXPECT_EQ(header->geometry(), QRect(0, 173, 320, 15));
}

TEST(TableViewTest, TapSelectsAndTheDelegateDeselectsAnimated) {
  TableView table(QRect(0, 0, 320, 568), TableViewStyle::Plain);
  SettingsTable data;
  table.SetDataSource(&data);
  table.SetDelegate(&data);
  table.ReloadData();

  TableViewCell* cell = table.CellForRow({0, 1});
  ASSERT_NE(cell, nullptr);
  UserActions::Tap(cell);

  ASSERT_EQ(data.selected.size(), 1u);
  EXPECT_EQ(data.selected[0], (IndexPath{0, 1}));
  EXPECT_FALSE(table.IndexPathForSelectedRow().has_value());
  EXPECT_FALSE(cell->IsSelected());
  EXPECT_GT(cell->SelectionLevel(), 0.0);  // the highlight is still fading
  // Advancing the virtual clock by 0.3 lets the animated deselect run to its end.
  VirtualClock().Advance(0.3);
  EXPECT_EQ(cell->SelectionLevel(), 0.0);

  // A selection made by code is not undone: no delegate deselect follows it, so it stays.
  table.SelectRow({0, 2}, false);
  EXPECT_EQ(table.IndexPathForSelectedRow(), (IndexPath{0, 2}));
  EXPECT_TRUE(table.CellForRow({0, 2})->IsSelected());
}

TEST(TableViewTest, ReloadReusesCellsAndOnlyRowsOnScreenHaveCells) {
  TableView table(QRect(0, 0, 320, 200), TableViewStyle::Plain);
  SettingsTable data;
  // Ten 46-point rows in one section, as pop_back drops section 1.
  data.rows[0] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  data.rows.pop_back();
  table.SetDataSource(&data);
  table.SetDelegate(&data);
  table.ReloadData();

  // Rows start at 25, 71, 117, 163 and 209: four of them reach into the 200 points shown.
  EXPECT_EQ(table.VisibleCells().size(), 4);
  // Row 9 starts at 25 + 9 × 46 = 439, far below the 200 points shown, so it has no cell.
  EXPECT_EQ(table.CellForRow({0, 9}), nullptr);
  const int madeFirst = data.made;

  // The same rows reloaded are served from reused cells, so made must not grow.
  table.ReloadData();
  EXPECT_EQ(data.made, madeFirst);

  // Scrolling to row 9's top brings rows that had no cell into view; at most one new cell may be
  // built for them.
  table.SetContentOffset(QPoint(0, table.RectForRow({0, 9}).top()));
  ASSERT_NE(table.CellForRow({0, 9}), nullptr);
  EXPECT_EQ(table.CellForRow({0, 9})->TextLabel()->Text(), "10");
  EXPECT_LE(data.made, madeFirst + 1);

  table.SetContentOffset(QPoint(0, 0));
  // Shrinking to one row and reloading must drop the cells of the removed rows from VisibleCells.
  data.rows[0] = {"only"};
  table.ReloadData();
  EXPECT_EQ(table.VisibleCells().size(), 1);
  EXPECT_EQ(table.CellForRow({0, 0})->TextLabel()->Text(), "only");
}

TEST(TableViewTest, ReloadedRowsComeUnselectedAndNeverScrolledPastTheEnd) {
  TableView table(QRect(0, 0, 320, 200), TableViewStyle::Plain);
  SettingsTable data;
  data.rows = {{}};
  for (int i = 0; i < 20; ++i) data.rows[0].push_back(QString::number(i));
  table.SetDataSource(&data);
  table.SetDelegate(&data);
  table.ReloadData();
  // With 20 rows the content is 25 + 20 × 46 = 945 points, so an offset of 600 is within range.
  table.SetContentOffset(QPoint(0, 600));
  table.SelectRow({0, 15}, false);

  // More rows, as a next page brings: the table stays where it was.
  for (int i = 20; i < 25; ++i) data.rows[0].push_back(QString::number(i));
  // 25 rows make the content 1175 points, and 600 still fits, so the offset is kept.
  table.ReloadData();
  EXPECT_EQ(table.ContentOffset(), QPoint(0, 600));
  EXPECT_FALSE(table.IndexPathForSelectedRow().has_value());
  for (TableViewCell* cell : table.VisibleCells()) EXPECT_FALSE(cell->IsSelected()) << cell->TextLabel()->Text().toStdString();

  // Fewer rows, one of them at the index chosen before: none is chosen, and the last rows fill
  // the view instead of an empty box. Rows end at 25 + 8 x 46 = 393.
  table.SelectRow({0, 3}, false);
  // Eight rows end at 393, so the largest offset that still fills the 200-point view is 193.
  data.rows[0].resize(8);
  table.ReloadData();
  EXPECT_EQ(table.ContentOffset(), QPoint(0, 393 - 200));
  EXPECT_FALSE(table.IndexPathForSelectedRow().has_value());
  ASSERT_NE(table.CellForRow({0, 7}), nullptr);
  for (TableViewCell* cell : table.VisibleCells()) EXPECT_FALSE(cell->IsSelected()) << cell->TextLabel()->Text().toStdString();

  // Rows that all fit: back at the top.
  data.rows[0].resize(2);
  table.ReloadData();
  EXPECT_EQ(table.ContentOffset(), QPoint(0, 0));
  EXPECT_EQ(table.VisibleCells().size(), 2);
}

TEST(TableViewTest, AppendedRowsAreLaidOutWithoutDisturbingTheScreen) {
  TableView table(QRect(0, 0, 320, 200), TableViewStyle::Plain);
  SettingsTable data;
  data.rows[0] = {"1", "2", "3", "4", "5", "6"};
  data.rows.pop_back();
  table.SetDataSource(&data);
  table.SetDelegate(&data);
  table.ReloadData();
  table.SetContentOffset(QPoint(0, 100));
  table.SelectRow({0, 3}, false);
  TableViewCell* shown = table.CellForRow({0, 3});
  ASSERT_NE(shown, nullptr);
  shown->TextLabel()->SetText("on screen");

  for (int i = 7; i <= 12; ++i) data.rows[0].push_back(QString::number(i));
  // AppendRows lays out the new rows without asking again for cells already shown, so the test's
  // own label text and the selection survive.
  table.AppendRows();

  EXPECT_EQ(table.NumberOfRowsInSection(0), 12);
  // Row 11 starts at 25 + 11 × 46 = 531.
  EXPECT_EQ(table.RectForRow({0, 11}), QRect(0, 25 + 11 * 46, 320, 46));
  EXPECT_EQ(table.ContentSize().height(), 25 + 12 * 46);
  EXPECT_EQ(table.ContentOffset(), QPoint(0, 100));
  EXPECT_EQ(table.IndexPathForSelectedRow(), (IndexPath{0, 3}));
  // The cells on screen were not asked for again.
  EXPECT_EQ(table.CellForRow({0, 3}), shown);
  EXPECT_EQ(shown->TextLabel()->Text(), "on screen");
  EXPECT_TRUE(shown->IsSelected());

  table.SetContentOffset(QPoint(0, table.RectForRow({0, 11}).top()));
  ASSERT_NE(table.CellForRow({0, 11}), nullptr);
  EXPECT_EQ(table.CellForRow({0, 11})->TextLabel()->Text(), "12");
}

// A table sized to all its rows with its own scrolling off, as a result page carries its list
// of stations: a finger that goes past the tap distance moves the page and selects no row,
// wherever it lifts; a finger that stays put selects the row under it.
TEST(TableViewTest, ADragOverATableThatDoesNotScrollMovesThePageAroundItAndSelectsNothing) {
  // Each case presses at the centre of row and moves the finger by move, in two equal steps.
  const struct {
    const char* name;
    int row;
    QPoint move;
  } cases[] = {
      {"just past the tap distance", 1, {0, -6}},
      {"up from one row past the next", 0, {0, -100}},
      {"down from one row onto the next", 1, {0, 46}},
      {"sideways, where the page cannot go", 1, {40, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The page shows 300 of its 900 points, starting at 100, so it can scroll either way by the
    // moves below.
    ScrollView page(QRect(0, 0, 320, 300));
    page.SetContentSize(QSize(320, 900));
    page.SetContentOffset(QPoint(0, 100));
    // The table's height is 25 + 3 × 46 = 163, so all three rows fit and it has nothing to scroll.
    auto* table = new TableView(QRect(0, 150, 320, 25 + 3 * 46), TableViewStyle::Plain);
    AddSubview(&page, table);
    SettingsTable data;
    data.rows = {{"1", "2", "3"}};
    // With the table's scrolling off, the drag must go to the page around it.
    table->SetScrollEnabled(false);
    table->SetDataSource(&data);
    table->SetDelegate(&data);
    table->ReloadData();
    TableViewCell* cell = table->CellForRow({0, c.row});
    ASSERT_NE(cell, nullptr);
    const QPoint from = cell->mapTo(&page, cell->rect().center());

    UserActions::Press(&page, from);
    UserActions::Move(&page, from + c.move / 2);
    UserActions::Move(&page, from + c.move);
    // The page's offset moves opposite to the finger. The sideways case has y = 0 and no
    // horizontal room, so the page stays at 100.
    EXPECT_EQ(page.ContentOffset(), QPoint(0, 100 - c.move.y())) << "the page follows the finger";
    EXPECT_EQ(table->ContentOffset(), QPoint(0, 0));
    UserActions::Release(&page, from + c.move);
    // A full unit of virtual time lets any delayed selection fire before the check.
    VirtualClock().Advance(1);
    EXPECT_TRUE(data.selected.empty());

    // A finger that only trembles still selects its row.
    const QPoint at = cell->mapTo(&page, cell->rect().center());
    UserActions::Press(&page, at);
    // A 2 by 1 move stays under the 6-point move that the first case calls just past the tap
    // distance, so it still counts as a tap.
    UserActions::Move(&page, at + QPoint(2, 1));
    UserActions::Release(&page, at + QPoint(2, 1));
    ASSERT_EQ(data.selected.size(), 1u);
    EXPECT_EQ(data.selected[0], (IndexPath{0, c.row}));
  }
}

// The same table on a view that does not scroll (a drop-down menu): sliding from one row to
// another selects neither.
TEST(TableViewTest, ASlideAcrossATableWithNothingToScrollSelectsNothing) {
  View menu(QRect(0, 0, 320, 568));
  auto* table = new TableView(QRect(0, 0, 320, 25 + 3 * 46), TableViewStyle::Plain, &menu);
  SettingsTable data;
  data.rows = {{"1", "2", "3"}};
  table->SetScrollEnabled(false);
  table->SetDataSource(&data);
  table->SetDelegate(&data);
  table->ReloadData();
  // Maps a row's cell centre into menu coordinates, where the drag and tap are sent.
  const auto centre = [&](int row) {
    TableViewCell* cell = table->CellForRow({0, row});
    return cell->mapTo(&menu, cell->rect().center());
  };
  const QPoint first = centre(0);
  const QPoint last = centre(2);

  // A drag from the first row's centre to the last row's centre must not count as a tap on either
  // row.
  UserActions::Drag(&menu, first, last, 6, 16);
  VirtualClock().Advance(1);
  EXPECT_TRUE(data.selected.empty());
  EXPECT_EQ(table->ContentOffset(), QPoint(0, 0));

  UserActions::Tap(&menu, last);
  ASSERT_EQ(data.selected.size(), 1u);
  EXPECT_EQ(data.selected[0], (IndexPath{0, 2}));
}

TEST(TableViewTest, FactoriesMakeCellsForRegisteredIdentifiers) {
  TableView table(QRect(0, 0, 320, 568), TableViewStyle::Plain);
  int made = 0;
  // The factory is called only when no cell with this identifier is waiting for reuse; made counts
  // the calls.
  table.RegisterCellFactory("VerticalMenuViewCell", [&] {
    ++made;
    return new TableViewCell(TableViewCellStyle::Subtitle);
  });

  // The table sets the identifier on the factory-built cell, though the factory never passes one
  // to the constructor.
  TableViewCell* cell = table.DequeueReusableCell("VerticalMenuViewCell");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->ReuseIdentifier(), "VerticalMenuViewCell");
  EXPECT_EQ(made, 1);
  // An identifier with no factory and no queued cell yields null.
  EXPECT_EQ(table.DequeueReusableCell("Unknown"), nullptr);
  // The test deletes this cell itself, since it was never handed back to the table.
  delete cell;
}

TEST(TableViewTest, HeaderAndFooterViewsOfTheTable) {
  TableView table(QRect(0, 0, 320, 568), TableViewStyle::Plain);
  SettingsTable data;
  table.SetDataSource(&data);
  table.SetDelegate(&data);
  auto* more = new Label(QRect(0, 0, 320, 40));
  more->SetText("上拉加载更多");
  // The footer is set before ReloadData, so the reload lays it out after the rows.
  table.SetTableFooterView(more);
  table.ReloadData();

  // QRect::bottom() is top + height − 1, so adding 1 gives the first point below the last row.
  const int rowsEnd = table.RectForRow({1, 0}).bottom() + 1;
  EXPECT_EQ(more->geometry(), QRect(0, rowsEnd, 320, 40));
  EXPECT_EQ(table.ContentSize().height(), rowsEnd + 40);
  EXPECT_EQ(table.TableFooterView(), more);
}

}  // namespace
