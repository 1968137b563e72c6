/*
 * Checks the weekend-limited screen: the calendar of allowed days, the station query for a picked
 * day, and the station list that leads to each station's map. Open builds the screen by name with
 * its title, pushes it and waits until no loading overlay is visible, so the day list has loaded.
 * Query taps the query button by its tag and waits the same way for the answer. CellOf finds a
 * calendar cell by date and returns null when none matches. StandIn records each request to
 * kStations, and its overrides replace the answer for a test.
 */
#include <gtest/gtest.h>

#include "reservation/DateButton.h"
#include "reservation/OrvelView.h"
#include "reservation/ServiceStationMapViewController.h"
#include "reservation/WeekendLimitedViewController.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "shell/ScreenDirectory.h"
#include "tests/support/MainScreenTest.h"

namespace {

using testing_support::RunUntil;

const QString kStations = QStringLiteral("/api/QueryWeekendWorkApi/GetStations");

class WeekendTest : public testing_support::MainScreenTest {
 protected:
  std::shared_ptr<WeekendLimitedViewController> Open() {
    auto page = std::dynamic_pointer_cast<WeekendLimitedViewController>(
        ScreenDirectory::Shared().Make(QStringLiteral("WeekendLimitedViewController"), QStringLiteral("周末年审")));
    EXPECT_TRUE(page);
    Main().PushViewController(page);
    Settle();
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
    Settle();
    return page;
  }
  void Query(WeekendLimitedViewController& page) {
    platform::UserActions::Tap(platform::ViewWithTag(page.View(), WeekendLimitedViewController::kQueryButtonTag));
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
  }
  static DateButton* CellOf(MonthCalendarView& calendar, const QDate& date) {
    for (DateButton* cell : calendar.dateButtons) {
      if (cell->date() == date) return cell;
    }
    return nullptr;
  }
};

TEST_F(WeekendTest, OnlyListedDaysArePickedAndTheDaysStationsLeadToTheirMaps) {
  auto page = Open();
  EXPECT_EQ(Title(), QStringLiteral("周末年审"));
  ASSERT_TRUE(page->FOrvelView);
  EXPECT_TRUE(page->FOrvelView->isVisible());
  EXPECT_TRUE(page->FControlDateView->isVisible());
  // The calendar sits at x 1, directly below the date control, and is 318 by 296.
  EXPECT_EQ(page->FOrvelView->geometry(), QRect(1, page->FControlDateView->geometry().bottom() + 1, 318, 296));

  // Today is Saturday 12 December 2026; the stand-in's first working weekend is the next one.
  platform::UserActions::Tap(CellOf(*page->FOrvelView, QDate(2026, 12, 13)));
  Settle();
  // Tapping an unlisted day neither fills the field nor sets FSelectItemDate.
  EXPECT_TRUE(page->FDateTextField->Text().isEmpty()) << "an unlisted day cannot be picked";
  platform::UserActions::Tap(CellOf(*page->FOrvelView, QDate(2026, 12, 19)));
  Settle();
  EXPECT_EQ(page->FDateTextField->Text(), QStringLiteral("2026-12-19"));
  EXPECT_EQ(page->FSelectItemDate, QDate(2026, 12, 19));
  // A successful query hides both the calendar and the date control.
  Query(*page);
  EXPECT_FALSE(page->FOrvelView->isVisible());
  EXPECT_FALSE(page->FControlDateView->isVisible());
  EXPECT_EQ(StandIn().RequestsTo(kStations).back().Query(QStringLiteral("date")), QStringLiteral("2026-12-19"));
  ASSERT_EQ(page->FDatasArray.size(), 3);
  platform::TableView* table = page->FServiceOutletsTableView;
  // The reload makes the first row's cell exist before it is read.
  table->ReloadData();
  platform::TableViewCell* cell = table->CellForRow({0, 0});
  ASSERT_TRUE(cell);
  const QVariantMap first = page->FDatasArray[0].toMap();
  EXPECT_EQ(platform::ViewWithTag<platform::Label>(cell, 1)->Text(), first.value("Title").toString());
  EXPECT_EQ(platform::ViewWithTag<platform::Label>(cell, 2)->Text(), QStringLiteral("办理时间:") + first.value("BusinessHours").toString());
  EXPECT_EQ(platform::ViewWithTag<platform::Label>(cell, 3)->Text(), QStringLiteral("地点:") + first.value("Addr").toString());
  // Each row's height comes from FTableViewCellRect.
  EXPECT_EQ(table->RectForRow({0, 0}).height(), page->FTableViewCellRect.height());
  testing_support::WriteScreenshot(QStringLiteral("weekend-stations"));

  platform::UserActions::Tap(cell);
  Settle();
  auto map = Top<ServiceStationMapViewController>();
  ASSERT_TRUE(map);
  EXPECT_EQ(Title(), first.value("Title").toString());
}

TEST_F(WeekendTest, TheQueryCarriesTheCalendarYearDayAndANullAnswerEmptiesTheList) {
  auto page = Open();
  // An empty field sends nothing and leaves the calendar open.
  Query(*page);
  EXPECT_TRUE(StandIn().RequestsTo(kStations).empty());
  EXPECT_TRUE(page->FOrvelView->isVisible());

  // Calling the calendar callback directly skips the tap path and its listed-day check, so any
  // date can be set.
  page->calendar(page->FOrvelView, QDate(2026, 12, 20));
  Query(*page);
  ASSERT_EQ(page->FDatasArray.size(), 3);

  StandIn().Override(kStations, platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"Message", QString()}, {"Data", platform::Null()}}));
  page->calendar(page->FOrvelView, QDate(2015, 3, 7));
  // The date is written without zero padding, so 7 March 2015 becomes 2015-3-7, not 2015-03-07.
  EXPECT_EQ(page->FDateTextField->Text(), QStringLiteral("2015-3-7"));
  Query(*page);
  EXPECT_EQ(StandIn().RequestsTo(kStations).back().Query(QStringLiteral("date")), QStringLiteral("2015-3-7"));
  // A successful answer whose Data is null clears the list, and the table shows no rows.
  EXPECT_TRUE(page->FDatasArray.isEmpty());
  EXPECT_EQ(page->FServiceOutletsTableView->NumberOfRowsInSection(0), 0);

  // A refusal keeps the list and says why.
  StandIn().ClearOverrides();
  page->calendar(page->FOrvelView, QDate(2026, 12, 19));
  Query(*page);
  ASSERT_EQ(page->FDatasArray.size(), 3);
  // When IsSuccess is false, the earlier list is kept and only Message is shown as an alert.
  StandIn().Override(kStations, platform::SimResponse::Json(QVariantMap{{"IsSuccess", false}, {"Message", QStringLiteral("查询失败")}, {"Data", platform::Null()}}));
  Query(*page);
  EXPECT_EQ(page->FDatasArray.size(), 3);
  EXPECT_EQ(AlertMessages(), QStringList{QStringLiteral("查询失败")});
}

TEST_F(WeekendTest, RefusedDaysLeaveNoCalendar) {
  // Refusing the day list makes the screen skip building the calendar, so FOrvelView stays null.
  StandIn().Override(QStringLiteral("/api/QueryWeekendWorkApi/GetDates"),
                     platform::SimResponse::Json(QVariantMap{{"IsSuccess", false}, {"Message", QStringLiteral("暂无数据")}, {"Data", platform::Null()}}));
  auto page = Open();
  EXPECT_EQ(AlertMessages(), QStringList{QStringLiteral("暂无数据")});
  EXPECT_FALSE(page->FOrvelView);
  // The show-date button still reveals the date control even with no calendar under it.
  platform::UserActions::Tap(platform::ViewWithTag(page->View(), WeekendLimitedViewController::kShowDateButtonTag));
  EXPECT_TRUE(page->FControlDateView->isVisible());
}

}  // namespace
