/*
 * Tests the My Reservations list: paged loading with a load-more footer, cancelling after a
 * confirmation, the keyboard default on that confirmation, re-layout of reused cells after a
 * reload, a page that arrives after the screen was left, and the row-height rule. ServeRows makes
 * StandIn() answer the booking request in slices, the way the server pages, and counts each
 * request in pagesAsked_ so a test can wait for a reload. Open pushes the screen and waits until
 * the loading overlay of the first page has gone.
 */
#include <gtest/gtest.h>

#include "reservation/MyReservationViewCell.h"
#include "reservation/MyReservationViewController.h"
#include "shell/BusinessMessageView.h"
#include "shell/MyBusinessButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/UserActions.h"
#include "shell/ScreenDirectory.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/WindowTaps.h"

namespace {

// Builds one booking row with `details` detail lines. Among the combinations these tests use, only
// StateId 2 with TypeId 54 gets a cancel button.
QVariantMap Row(int id, int stateId, int typeId, int details = 2) {
  QVariantList infos;
  for (int i = 0; i < details; ++i) infos << QVariantMap{{"Content", QStringLiteral("预约网点：石苑车管分所 %1").arg(i)}};
  return {{"CreateTime", QStringLiteral("2026-12-14 09:00")}, {"ParentTypeName", QStringLiteral("机动车业务")},
          {"TypeName", QStringLiteral("转移登记")},          {"UserBusinessInfos", infos},
          {"StateId", stateId},                              {"TypeId", typeId},
          {"BusinessId", id}};
}

class MyReservationTest : public testing_support::MainScreenTest {
 protected:
  // The stand-in answers pages of `rows`, as the server pages them.
  void ServeRows(const QVariantList& rows) {
    // Page indexes start at 1: with 12 rows and a page size of 5, page 3 returns rows 10 and 11,
    // and a page past the end returns an empty list. Total always gives the full count, so the
    // screen can tell when everything has arrived. Calling ServeRows again replaces this answer,
    // and the test at the reload relies on that.
    StandIn().Override(QStringLiteral("/api/UserBusinessApi/GetBooking"), [this, rows](const platform::SimRequest& r) {
      const int size = r.Query(QStringLiteral("pageSize")).toInt();
      const int index = r.Query(QStringLiteral("pageIndex")).toInt();
      ++pagesAsked_;
      return platform::SimResponse::Json(QVariantMap{
          {"IsSuccess", true}, {"Message", QString()}, {"Data", rows.mid((index - 1) * size, size)}, {"Total", rows.size()}});
    });
  }
  // Returns only after the first page has loaded, so callers can read FMyBusinessArray straight
  // away.
  std::shared_ptr<MyReservationViewController> Open() {
    auto page = std::dynamic_pointer_cast<MyReservationViewController>(
        ScreenDirectory::Shared().Make(QStringLiteral("MyReservationViewController")));
    Main().PushViewController(page);
    Settle();
    testing_support::RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
    return page;
  }
  int pagesAsked_ = 0;
};

// The first page holds 5 rows, and the request carries the logged-in user name and type 1. While a
// page is loading, the footer button shows the loading title; after the third page, FPageIndex is
// 3 and the footer is removed because all 12 rows are in.
TEST_F(MyReservationTest, TwelveRowsArriveAsFiveFiveAndTwoThenTheFooterGoes) {
  ASSERT_TRUE(LogIn());
  QVariantList rows;
  for (int i = 0; i < 12; ++i) rows << Row(100 + i, 3, 53);
  ServeRows(rows);
  auto page = Open();
  EXPECT_EQ(Title(), QStringLiteral("我的预约"));
  EXPECT_EQ(page->FMyBusinessArray.size(), 5);
  const auto query = StandIn().RequestsTo(QStringLiteral("/api/UserBusinessApi/GetBooking")).back();
  EXPECT_EQ(query.Query(QStringLiteral("username")), QStringLiteral("13800138000"));
  EXPECT_EQ(query.Query(QStringLiteral("type")), QStringLiteral("1"));
  ASSERT_TRUE(page->MoreButton);
  page->MoreOnClick();
  EXPECT_EQ(page->MoreButton->Title(), QStringLiteral("正在加载..."));
  ASSERT_TRUE(testing_support::RunUntil([&] { return page->FMyBusinessArray.size() == 10; }));
  EXPECT_EQ(page->MoreButton->Title(), QStringLiteral("上拉加载更多"));
  page->MoreOnClick();
  ASSERT_TRUE(testing_support::RunUntil([&] { return page->FMyBusinessArray.size() == 12; }));
  EXPECT_EQ(page->FPageIndex, 3);
  EXPECT_EQ(page->FMainTableView->TableFooterView(), nullptr);
  EXPECT_EQ(page->FMainTableView->NumberOfRowsInSection(0), 12);
}

// The cancel button's Index is the row's BusinessId. Its tap only opens FTipView, and the second
// button closes it without sending a request. OK sends BookingId 7, resets FBusinessId to -1,
// reloads from page 1 and shows the server's message.
TEST_F(MyReservationTest, CancelAsksFirstThenReloadsPageOne) {
  ASSERT_TRUE(LogIn());
  ServeRows({Row(7, 2, 54), Row(8, 2, 53)});
  StandIn().Override(QStringLiteral("/api/bookingapi/CancelBooking"),
                     platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"Message", QStringLiteral("预约已取消")}}));
  auto page = Open();
  ASSERT_EQ(page->FMyBusinessArray.size(), 2);
  EXPECT_EQ(page->FMainTableView->TableFooterView(), nullptr);  // all there: no footer
  testing_support::WriteScreenshot(QStringLiteral("my-reservations"));

  auto* cell = dynamic_cast<MyReservationViewCell*>(page->FMainTableView->CellForRow({0, 0}));
  ASSERT_TRUE(cell && cell->FCancelButton);
  EXPECT_EQ(cell->FCancelButton->Index, 7);
  platform::UserActions::Tap(cell->FCancelButton);
  ASSERT_TRUE(page->FTipView);
  EXPECT_EQ(page->FTipView->TextLabel()->Text(), QStringLiteral("您确认要取消本次预约吗?"));
  platform::UserActions::Tap(page->FTipView->SecondButton());  // changes the user's mind
  EXPECT_FALSE(page->FTipView);
  EXPECT_TRUE(StandIn().RequestsTo(QStringLiteral("/api/bookingapi/CancelBooking")).empty());

  platform::UserActions::Tap(cell->FCancelButton);
  ASSERT_TRUE(page->FTipView);
  // The count is read before OK, so the wait below passes only on a page request made after the
  // confirmation.
  const int asked = pagesAsked_;
  platform::UserActions::Tap(page->FTipView->OkButton());
  ASSERT_TRUE(testing_support::RunUntil([&] { return pagesAsked_ > asked && page->FPageIndex == 1; }));
  const auto cancels = StandIn().RequestsTo(QStringLiteral("/api/bookingapi/CancelBooking"));
  ASSERT_EQ(cancels.size(), 1u);
  EXPECT_EQ(cancels[0].JsonBody().value("BookingId"), QVariant(7));
  EXPECT_EQ(page->FBusinessId, -1);
  EXPECT_EQ(LastMessage(), QStringLiteral("预约已取消"));
}

// The confirmation holds the keys starting on 取消: a bare Return never cancels a booking; the keys
// moved to 确定 first do.
TEST_F(MyReservationTest, AReturnOnTheConfirmationNeverCancelsUnasked) {
  ASSERT_TRUE(LogIn());
  ServeRows({Row(7, 2, 54)});
  StandIn().Override(QStringLiteral("/api/bookingapi/CancelBooking"),
                     platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"Message", QStringLiteral("预约已取消")}}));
  auto page = Open();
  auto* cell = dynamic_cast<MyReservationViewCell*>(page->FMainTableView->CellForRow({0, 0}));
  ASSERT_TRUE(cell && cell->FCancelButton);
  // The window is activated so that the key presses below reach the confirmation.
  QWidget* window = page->View()->window();
  window->activateWindow();

  testing_support::TapInWindow(cell->FCancelButton);
  ASSERT_TRUE(page->FTipView);
  // Focus starts on the cancel key, so Return only closes the confirmation; Tab moves focus to OK
  // first, and then Return confirms.
  platform::UserActions::PressOnKeyboard(window, Qt::Key_Return);
  testing_support::ProcessEvents();
  EXPECT_FALSE(page->FTipView);
  EXPECT_TRUE(StandIn().RequestsTo(QStringLiteral("/api/bookingapi/CancelBooking")).empty());

  testing_support::TapInWindow(cell->FCancelButton);
  ASSERT_TRUE(page->FTipView);
  platform::UserActions::PressOnKeyboard(window, Qt::Key_Tab);
  platform::UserActions::PressOnKeyboard(window, Qt::Key_Return);
  ASSERT_TRUE(testing_support::RunUntil([&] { return page->FPageIndex == 1 && page->FBusinessId == -1; }));
  EXPECT_EQ(StandIn().RequestsTo(QStringLiteral("/api/bookingapi/CancelBooking")).size(), 1u);
}

// After a cancel the list reloads and cells show other rows: a cell that showed a short title
// must lay a long one out at the full width the row height was measured for.
TEST_F(MyReservationTest, AReloadedCellLaysItsTitleOutAtTheFullWidth) {
  ASSERT_TRUE(LogIn());
  QVariantMap shortRow = Row(7, 2, 54, 1);
  shortRow.insert("ParentTypeName", QStringLiteral("驾驶证"));
  shortRow.insert("TypeName", QStringLiteral("换证"));
  QVariantMap longRow = Row(8, 3, 53, 2);
  longRow.insert("TypeName", QStringLiteral("机动车登记证书补领及所有人变更登记"));
  ServeRows({shortRow, longRow, Row(9, 3, 53)});
  StandIn().Override(QStringLiteral("/api/bookingapi/CancelBooking"),
                     platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"Message", QStringLiteral("预约已取消")}}));
  auto page = Open();
  ASSERT_EQ(page->FMyBusinessArray.size(), 3);
  auto* first = dynamic_cast<MyReservationViewCell*>(page->FMainTableView->CellForRow({0, 0}));
  ASSERT_TRUE(first && first->FCancelButton);

  // Served before the confirmation, so the reload after the cancel returns only these two rows,
  // and the cell that showed the short row must now show the long one.
  ServeRows({longRow, Row(9, 3, 53)});
  testing_support::TapInWindow(first->FCancelButton);
  ASSERT_TRUE(page->FTipView);
  testing_support::TapInWindow(page->FTipView->OkButton());
  ASSERT_TRUE(testing_support::RunUntil([&] { return page->FMyBusinessArray.size() == 2; }));
  Settle();
  testing_support::VirtualClock().Advance(4.5);  // the reply's message has gone
  Settle();
  testing_support::WriteScreenshot(QStringLiteral("my-reservations-reloaded"));

  // Every label is laid out at the table width less 40, the same width the row height is measured
  // with.
  const int width = page->FMainTableView->width() - 40;
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    auto* cell = dynamic_cast<MyReservationViewCell*>(page->FMainTableView->CellForRow({0, row}));
    ASSERT_TRUE(cell);
    platform::Label* title = cell->FTipLabel;
    EXPECT_EQ(title->width(), width);
    EXPECT_EQ(title->height(), title->SizeThatFits(width).height());
    // QRect::bottom() is the last pixel row, so bottom() + 1 is the first row below the title; the
    // separator sits 2 below it, and each detail 5 below the one before.
    EXPECT_EQ(cell->FSeparateLine->y(), title->geometry().bottom() + 1 + 2);
    int bottom = title->geometry().bottom();
    for (const auto& detail : cell->FItmeLabelArray) {
      ASSERT_TRUE(detail);
      EXPECT_EQ(detail->width(), width);
      EXPECT_EQ(detail->y(), bottom + 1 + 5);
      bottom = detail->geometry().bottom();
    }
    EXPECT_LT(bottom, cell->height()) << "the details stay inside their row";
  }
  auto* reused = dynamic_cast<MyReservationViewCell*>(page->FMainTableView->CellForRow({0, 0}));
  ASSERT_TRUE(reused);
  EXPECT_EQ(reused->FTipLabel->Text(), QStringLiteral("机动车业务 : 机动车登记证书补领及所有人变更登记"));
  EXPECT_GT(reused->FTipLabel->height(), 30) << "the long title takes two lines";
}

// The screen is popped while page two is still loading; the test's pointer keeps the controller
// alive, and the late reply still appends its two rows and sets FPageIndex to 2.
TEST_F(MyReservationTest, APageArrivingAfterTheScreenWasLeftTouchesNoTable) {
  ASSERT_TRUE(LogIn());
  QVariantList rows;
  for (int i = 0; i < 7; ++i) rows << Row(200 + i, 3, 53);
  ServeRows(rows);
  auto page = Open();
  ASSERT_EQ(page->FMyBusinessArray.size(), 5);
  page->MoreOnClick();  // the second page is on its way
  Main().BackRootView(false);
  Settle();
  ASSERT_TRUE(testing_support::RunUntil([&] { return page->FMyBusinessArray.size() == 7; }));
  EXPECT_EQ(page->FPageIndex, 2);
}

// A cancellable row is exactly 40 points taller. A row with no details is the title's height at
// width 280 (320 less 40) less 14, with a floor of 0, plus 70: a 21-point title gives 77.
TEST_F(MyReservationTest, OnlyBookedCalendarRowsCancelAndAreFortyPointsHigher) {
  const int width = 320;
  const int cancellable = MyReservationViewController::RowHeight(Row(1, 2, 54), width);
  EXPECT_EQ(MyReservationViewController::RowHeight(Row(1, 2, 53), width), cancellable - 40);
  EXPECT_EQ(MyReservationViewController::RowHeight(Row(1, 3, 54), width), cancellable - 40);
  const int bare = MyReservationViewController::RowHeight(Row(1, 3, 53, 0), width);
  const int title = static_cast<int>(platform::TextSize(QStringLiteral("机动车业务 : 转移登记"), platform::SystemFont(17), 280).height());
  EXPECT_EQ(bare, std::max(0, title - 14) + 70);

  // A reused cell loses the cancel panel of its earlier row.
  MyReservationViewCell cell;
  cell.resize(320, 200);
  cell.SetMyBusinessData(Row(5, 2, 54));
  ASSERT_TRUE(cell.FCancelButton);
  QPointer<MyBusinessButton> old = cell.FCancelButton;
  cell.SetMyBusinessData(Row(6, 2, 53, 1));
  EXPECT_FALSE(cell.FCancelButton);
  EXPECT_EQ(cell.FItmeLabelArray.size(), 1);
  EXPECT_TRUE(!old || !old->isVisibleTo(&cell));
}

}  // namespace
