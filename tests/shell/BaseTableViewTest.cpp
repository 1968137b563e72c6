/*
 * Tests a paged list's footer button and its pull-to-load behaviour. A PageOwner records every
 * request the table makes for the next page. The fixture fills the table with a number of rows and
 * an IsMore flag, then reloads it. Each test checks the footer's title, its enabled and hidden
 * state, the activity indicator and how many requests the owner saw. Requests come two ways: a tap
 * on the footer, or a drag that pulls the list's bottom more than forty points past its content.
 * Once IsMore is set, neither way asks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Button.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "shell/BaseTableView.h"
#include "tests/support/TestSupport.h"

using platform::UserActions;
using testing_support::VirtualClock;

namespace {

class PageOwner : public FRefreshTableHeaderDelegate {
 public:
  // Keeps each asking table in order, so tests can both count requests and check which table sent
  // them.
  void UpDownRefresh(platform::TableView* table) override { asked.push_back(table); }
  std::vector<platform::TableView*> asked;
};

QVariantList Rows(int count) {
  QVariantList rows;
  // Rows are numbered from 1; the tests only use how many there are.
  for (int i = 0; i < count; ++i) rows << QStringLiteral("第%1条").arg(i + 1);
  return rows;
}

// A 300-point list of 44-point rows under its owner.
class BaseTableViewTest : public testing::Test {
 protected:
  void SetUp() override {
    table.SetRefreshDelegate(&owner);
    table.show();
  }
  // Data and IsMore must be set before reloadData, because the reload derives the footer's state
  // from them; ShowRows(15, true), for example, ends with the footer hidden.
  void ShowRows(int count, bool isMore = false) {
    table.data = Rows(count);
    table.IsMore = isMore;
    table.reloadData();
  }
  // Drags the list up so that its bottom ends `beyond` points past the end of the content.
  void DragPastEnd(int beyond) {
    // Starting every drag from the top makes the distance depend only on the content height and
    // `beyond`.
    table.SetContentOffset(QPoint(0, 0));
    // The bottom lies `beyond` points past the end at offset content height - view height + beyond.
    const int distance = table.ContentSize().height() - table.height() + beyond;
    UserActions::Drag(&table, QPoint(160, 280), QPoint(160, 280 - distance), 20, 40);
    // Runs the virtual clock on so that whatever the drag scheduled has happened before the
    // assertions.
    VirtualClock().Advance(2);
  }
  platform::Button* More() const { return table.MoreButton(); }

  PageOwner owner;
  BaseTableView table{QRect(0, 0, 320, 300), platform::TableViewStyle::Plain};
};

TEST_F(BaseTableViewTest, TheFooterIsATaggedButtonUnderTheLastRow) {
  ShowRows(3);
  ASSERT_NE(More(), nullptr);
  EXPECT_EQ(platform::ViewWithTag(&table, BaseTableView::kMoreButtonTag), More());
  EXPECT_EQ(More()->size(), QSize(320, 40));
  EXPECT_EQ(table.NumberOfRowsInSection(0), 3);
  // Three 44-point rows plus the 40-point footer: 172 points.
  EXPECT_EQ(table.ContentSize().height(), 3 * 44 + 40);
  EXPECT_EQ(table.Activity()->geometry(), QRect(80, 0, 40, 40));
}

TEST_F(BaseTableViewTest, TheFooterFollowsThePages) {
  ShowRows(0);
  EXPECT_TRUE(More()->IsHidden());

  ShowRows(10);
  EXPECT_FALSE(More()->IsHidden());
  EXPECT_TRUE(More()->IsEnabled());
  EXPECT_EQ(More()->Title(), "点击加载更多");
  EXPECT_FALSE(table.Activity()->IsAnimating());

  // One tap both asks the owner and puts the footer into its loading state: disabled, with the
  // indicator running.
  UserActions::Tap(More());
  ASSERT_EQ(owner.asked.size(), 1u);
  EXPECT_EQ(owner.asked.at(0), &table);
  EXPECT_EQ(More()->Title(), "正在加载...");
  EXPECT_FALSE(More()->IsEnabled());
  EXPECT_TRUE(table.Activity()->IsAnimating());

  // A failed page: the owner reloads what it has.
  table.reloadData();
  // A reload while IsMore is still false gives back the tappable footer, so the owner can retry a
  // page that failed.
  EXPECT_EQ(More()->Title(), "点击加载更多");
  EXPECT_TRUE(More()->IsEnabled());
  EXPECT_FALSE(table.Activity()->IsAnimating());

  ShowRows(15, true);
  EXPECT_EQ(More()->Title(), "加载完成");
  EXPECT_TRUE(More()->IsHidden());
  EXPECT_FALSE(More()->IsEnabled());
  // Still hidden after the table lays itself out again.
  table.resize(320, 400);
  EXPECT_TRUE(More()->IsHidden());
}

TEST_F(BaseTableViewTest, ADragMoreThanFortyPointsPastTheEndAsksForTheNextPage) {
  ShowRows(10);
  ASSERT_GT(table.ContentSize().height(), table.height());

  DragPastEnd(40);
  // Exactly 40 points past the end does not ask; the drag has to go strictly more than 40 past.
  EXPECT_TRUE(owner.asked.empty());

  DragPastEnd(41);
  EXPECT_EQ(owner.asked.size(), 1u);
  EXPECT_EQ(More()->Title(), "正在加载...");

  // Still loading: another drag asks again.
  DragPastEnd(60);
  EXPECT_EQ(owner.asked.size(), 2u);
}

TEST_F(BaseTableViewTest, AShortOrEmptyListAsksOnAnyDragUntilTheLastPage) {
  ShowRows(0);
  // With no rows the content is shorter than the view, so even a 20-point drag asks.
  UserActions::Drag(&table, QPoint(160, 200), QPoint(160, 180), 10, 40);
  VirtualClock().Advance(2);
  EXPECT_EQ(owner.asked.size(), 1u);

  ShowRows(2, true);
  // IsMore is set here: a 100-point drag on a two-row list asks nothing, and the count stays at
  // one.
  UserActions::Drag(&table, QPoint(160, 200), QPoint(160, 100), 10, 40);
  VirtualClock().Advance(2);
  EXPECT_EQ(owner.asked.size(), 1u);
}

TEST_F(BaseTableViewTest, AfterTheLastPageNeitherFooterNorDragAsks) {
  ShowRows(10, true);
  DragPastEnd(100);
  // The tap lands where the footer would sit; hidden after the last page, the footer asks nothing.
  UserActions::Tap(&table, QPoint(160, 290));
  EXPECT_TRUE(owner.asked.empty());
}

TEST_F(BaseTableViewTest, RefreshModeTakesTheFooterOut) {
  ShowRows(3);
  // Refresh mode detaches the footer view from the table, and a later reload does not ask the
  // owner.
  table.setIsRefresh(true);
  EXPECT_TRUE(table.IsRefresh());
  EXPECT_EQ(table.TableFooterView()->parentWidget(), nullptr);
  testing_support::ProcessEvents();
  table.reloadData();
  EXPECT_EQ(owner.asked.size(), 0u);
}

}  // namespace
