/*
 * Unit-tests the two month calendars, ReseCalendarView for reservations and OrvelView for
 * weekends, which both lay out a six-week grid of MonthCalendarView::kCellCount date cells. The
 * tests cover where the grid starts and which dates it holds, the geometry the layout derives from
 * the width, the title and paging, the automatic pick of the first free listed day, the marks for
 * full, listed, today and weekend days, and the differences between the two styles. The virtual
 * clock's today is 2026-12-12. Selection and delegate calls happen in a posted layout pass, so
 * each test advances the clock with LetLayoutRun before it checks what the delegate heard.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "reservation/CalendarStyle.h"
#include "reservation/DateButton.h"
#include "reservation/OrvelView.h"
#include "reservation/ReseCalendarView.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/UserActions.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::VirtualClock;

// Appends every date the calendar reports, in order, so the tests can check both which days were
// picked and how many times the delegate was told.
struct PickRecorder : MonthCalendarDelegate {
  void calendar(MonthCalendarView*, const QDate& date) override { picked.append(date); }
  QList<QDate> picked;
};

// Builds one entry in the shape setFCanSelectItemArray reads: an ISO date string and a flag that
// marks the day as full.
QVariantMap Day(const QDate& date, bool full = false) {
  return {{"Date", date.toString(QStringLiteral("yyyy-MM-dd"))}, {"IsFull", full}};
}

// Lets the posted layout pass run.
void LetLayoutRun() { VirtualClock().Advance(0.05); }

// Searches the cells that are showing; it returns nullptr for a date outside the current grid, so
// callers must pass a date that is visible.
DateButton* CellOf(MonthCalendarView& calendar, const QDate& date) {
  for (DateButton* cell : calendar.dateButtons) {
    if (cell->date() == date) return cell;
  }
  return nullptr;
}

// The test clock's today is Saturday 12 December 2026.
const QDate kToday(2026, 12, 12);

// Checks that the grid starts on the Sunday before the 1st, a full week before when the 1st is
// itself a Sunday: November 2026 starts on Sunday the 1st, so the grid starts on 25 October.
// December 2026 starts on a Tuesday, so it starts on 29 November.
TEST(MonthCalendarTest, GridStartsOnTheSundayBeforeTheFirstAndRunsSixWholeWeeksOfDates) {
  ASSERT_EQ(VirtualClock().Now().date(), kToday);
  // Clocks change at midnight in this zone (forward on 2015-10-18, back on 2016-02-21): a day
  // counted in seconds would repeat or skip a date there.
  testing_support::ScopedEnv zone("TZ", "America/Sao_Paulo");
  // Makes the C library read the TZ value that ScopedEnv just set, so date arithmetic runs in that
  // zone.
  tzset();
  const struct {
    QDate month;
    QDate start;
  } cases[] = {
      {QDate(2026, 11, 15), QDate(2026, 10, 25)},  // the 1st is a Sunday: a whole week before
      {QDate(2027, 5, 20), QDate(2027, 4, 25)},    // the 1st is a Saturday: six days before
      {QDate(2026, 12, 12), QDate(2026, 11, 29)},  // the 1st is a Tuesday
      {QDate(2015, 10, 1), QDate(2015, 9, 27)},
      {QDate(2016, 2, 29), QDate(2016, 1, 31)},
  };
  ReseCalendarView calendar(1, QRect(1, 0, 318, 270));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.month.toString(Qt::ISODate).toStdString());
    calendar.setMonthShowing(c.month);
    calendar.layoutSubviews();
    EXPECT_EQ(calendar.GridStart(), c.start);
    // For every cell k, the date must be the start plus k days, the title its day number, and the
    // row must match calculateDayCellFrame.
    for (int k = 0; k < MonthCalendarView::kCellCount; ++k) {
      const DateButton* cell = calendar.dateButtons[k];
      ASSERT_EQ(cell->date(), c.start.addDays(k)) << "cell " << k;
      EXPECT_EQ(cell->Title(), QString::number(cell->date().day()));
      EXPECT_EQ(cell->y(), calendar.calculateDayCellFrame(cell->date(), k).y());
      EXPECT_EQ(cell->x(), calendar.dateButtons[k % 7]->x()) << "columns follow the weekday";
    }
  }
  tzset();
}

// The cell width is the 288-point container (318 less 15 on each side) divided into 7 columns,
// less 5: 288/7 - 5 = 36.14. The height follows from that width, 295.86, rounded to 296, and the
// 270 passed in is ignored.
TEST(MonthCalendarTest, LayoutTakesItsOwnHeightFromTheWidthAndRoundsFramesFromAFractionalCell) {
  OrvelView calendar(1, QRect(1, 40, 318, 270));
  calendar.layoutSubviews();
  EXPECT_NEAR(calendar.cellWidth(), 288.0 / 7 - 5, 1e-9);
  EXPECT_NEAR(calendar.cellWidth(), 36.14, 0.01);
  EXPECT_NEAR(calendar.ExactHeight(), 295.86, 0.01);
  EXPECT_EQ(calendar.geometry(), QRect(1, 40, 318, 296)) << "the host's 270 is replaced";
  EXPECT_EQ(calendar.calendarContainer->geometry(), QRect(15, 35, 288, 246));
  EXPECT_EQ(calendar.nextButton->geometry(), QRect(258, 0, 50, 35));
  // Column 6 of row 5: x = 6 x 41.14 + 5 = 251.86, y = 5 x 37.14 + 19 = 204.71.
  EXPECT_EQ(calendar.dateButtons[41]->geometry(), QRect(252, 205, 36, 36));
  // The header starts on Sunday, matching the grid's first column.
  const QStringList header{"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(calendar.dayOfWeekLabels[i]->Text(), header[i]);
}

// The title uses the calendar year, not the ISO week year, with a two-digit month. Paging clamps
// the day to the target month's length and has no lower bound: 30 steps back from February 2027
// land on August 2024.
TEST(MonthCalendarTest, TitleIsTheCalendarYearAndMonthAndPagingHasNoLimit) {
  ReseCalendarView calendar;
  EXPECT_EQ(calendar.titleLabel->Text(), QStringLiteral("2026年12月"));
  // 30 December 2024 already belongs to the first week of 2025.
  calendar.setMonthShowing(QDate(2024, 12, 30));
  EXPECT_EQ(calendar.titleLabel->Text(), QStringLiteral("2024年12月"));
  calendar.setMonthShowing(QDate(2027, 1, 31));
  platform::UserActions::Tap(calendar.nextButton);
  EXPECT_EQ(calendar.monthShowing(), QDate(2027, 2, 28)) << "the day is clamped to the shorter month";
  EXPECT_EQ(calendar.titleLabel->Text(), QStringLiteral("2027年02月"));
  for (int i = 0; i < 30; ++i) platform::UserActions::Tap(calendar.prevButton);
  EXPECT_EQ(calendar.titleLabel->Text(), QStringLiteral("2024年08月"));
}

// Of the listed days, a is full, so the first free day b is picked; the pick happens in the next
// layout pass and is reported only once, even after another pass.
TEST(MonthCalendarTest, ReservationPicksTheFirstFreeDayOnceAndOnlyWhenItsMonthShows) {
  const QDate a = kToday.addDays(3), b = kToday.addDays(4), c = kToday.addDays(5);
  PickRecorder host;
  ReseCalendarView calendar(1, QRect(1, 0, 318, 270));
  calendar.setDelegate(&host);
  calendar.setFCanSelectItemArray({Day(a, true), Day(b), Day(c)});
  EXPECT_TRUE(host.picked.isEmpty()) << "the host hears of it after construction, from the layout pass";
  LetLayoutRun();
  EXPECT_EQ(host.picked, QList<QDate>{b});
  EXPECT_EQ(calendar.selectedDate(), b);
  LetLayoutRun();
  EXPECT_EQ(host.picked.size(), 1);

  // The picked day's look; a free listed day; the full day's mark.
  DateButton* picked = CellOf(calendar, b);
  EXPECT_EQ(picked->BackgroundImage().Name(), QStringLiteral("日期-蓝色.png"));
  EXPECT_EQ(picked->TitleColor(), QColor(Qt::white));
  DateButton* full = CellOf(calendar, a);
  EXPECT_TRUE(full->FImageView->isVisibleTo(full));
  EXPECT_EQ(full->FImageView->ImageName(), QStringLiteral("日期-已满.png"));
  EXPECT_EQ(full->FImageView->geometry(), QRect(full->width() - 15, -2, 15, 15));
  EXPECT_EQ(full->TitleColor(), platform::ColorWithString("#B5B5B6"));
  EXPECT_FALSE(full->isCanSelect);
  // A full day ignores the tap, so the delegate still holds a single date.
  platform::UserActions::Tap(full);
  LetLayoutRun();
  EXPECT_EQ(host.picked.size(), 1) << "a full day refuses a press";
  EXPECT_EQ(CellOf(calendar, c)->TitleColor(), QColor(Qt::black));
  // Today is not listed, so it gets the underlined background and cannot be selected.
  DateButton* todayCell = CellOf(calendar, kToday);
  EXPECT_EQ(todayCell->BackgroundImage().Name(), QStringLiteral("日期-画线.png"));
  EXPECT_FALSE(todayCell->isCanSelect);

  // A tap on another free listed day moves the selection and tells the delegate again.
  platform::UserActions::Tap(CellOf(calendar, c));
  LetLayoutRun();
  EXPECT_EQ(host.picked, (QList<QDate>{b, c}));

  // Away to a month without either day and back: the pick stays, nobody is told.
  calendar.moveCalendarToNextMonth();
  calendar.moveCalendarToNextMonth();
  LetLayoutRun();
  calendar.moveCalendarToPreviousMonth();
  calendar.moveCalendarToPreviousMonth();
  LetLayoutRun();
  EXPECT_EQ(host.picked.size(), 2);
  EXPECT_EQ(calendar.selectedDate(), c);
}

// The first free day, 16 February 2027, falls outside both the December grid (29 Nov to 9 Jan) and
// the January grid (27 Dec to 6 Feb), so nothing is picked until February is showing.
TEST(MonthCalendarTest, ReservationWaitsForTheMonthOfTheFirstFreeDay) {
  const QDate full = QDate(2027, 1, 4), free = QDate(2027, 2, 16);
  PickRecorder host;
  ReseCalendarView calendar(1, QRect(1, 0, 318, 270));
  calendar.setDelegate(&host);
  calendar.setFCanSelectItemArray({Day(full, true), Day(free)});
  LetLayoutRun();
  EXPECT_TRUE(host.picked.isEmpty());
  EXPECT_FALSE(calendar.selectedDate().isValid());
  calendar.moveCalendarToNextMonth();  // January shows 2027-02-06 at most
  LetLayoutRun();
  EXPECT_TRUE(host.picked.isEmpty());
  calendar.moveCalendarToNextMonth();
  LetLayoutRun();
  EXPECT_EQ(host.picked, QList<QDate>{free});

  // Every day full: nothing is picked.
  PickRecorder other;
  // When every listed day is full, nothing is picked and the delegate is never called.
  ReseCalendarView allFull;
  allFull.setDelegate(&other);
  allFull.setFCanSelectItemArray({Day(kToday.addDays(2), true), Day(kToday.addDays(3), true)});
  LetLayoutRun();
  EXPECT_TRUE(other.picked.isEmpty());
}

// The weekend calendar never picks a day by itself and accepts taps only on listed days. Unlisted
// days are coloured by kind: a Monday of this month, a Saturday of next month and a Monday of next
// month each get their own grey or blue.
TEST(MonthCalendarTest, WeekendPicksOnlyListedDaysAndMarksTodayAndWeekends) {
  const QDate listedSunday = kToday.addDays(8);  // Sunday 20 December
  PickRecorder host;
  OrvelView calendar(1, QRect(1, 0, 318, 270));
  calendar.setDelegate(&host);
  calendar.setFCanSelectItemArray({QVariantMap{{"Date", listedSunday.toString("yyyy-MM-dd")}}});
  LetLayoutRun();
  EXPECT_TRUE(host.picked.isEmpty()) << "the weekend calendar never picks by itself";

  const QColor navy = platform::ColorWithString("#0B318F");
  DateButton* today = CellOf(calendar, kToday);  // a Saturday, not listed
  EXPECT_EQ(today->BackgroundImage().Name(), QStringLiteral("周末查询-月历盘-日期背景-今天.png"));
  EXPECT_EQ(today->TitleColor(), navy);
  EXPECT_FALSE(today->isCanSelect);
  EXPECT_EQ(CellOf(calendar, kToday.addDays(2))->TitleColor(), platform::ColorWithString("#B5B5B6"));
  EXPECT_EQ(CellOf(calendar, QDate(2027, 1, 2))->TitleColor(), platform::ColorWithString("#9BADD2"));
  EXPECT_EQ(CellOf(calendar, QDate(2027, 1, 4))->TitleColor(), platform::ColorWithString("#DCDDDD"));
  DateButton* listed = CellOf(calendar, listedSunday);
  EXPECT_EQ(listed->BackgroundImage().Name(), QStringLiteral("周末查询-月历盘-日期背景-周末.png"));
  EXPECT_EQ(listed->TitleColor(), navy);

  // Taps on an unlisted Sunday and on today produce no callback; only the listed Sunday is
  // reported, and it switches to the selected background with a white title.
  platform::UserActions::Tap(CellOf(calendar, kToday.addDays(1)));
  platform::UserActions::Tap(today);
  LetLayoutRun();
  EXPECT_TRUE(host.picked.isEmpty());
  platform::UserActions::Tap(listed);
  LetLayoutRun();
  EXPECT_EQ(host.picked, QList<QDate>{listedSunday});
  EXPECT_EQ(CellOf(calendar, listedSunday)->BackgroundImage().Name(),
            QStringLiteral("周末查询-月历盘-日期背景-周末选中状态.png"));
  EXPECT_EQ(CellOf(calendar, listedSunday)->TitleColor(), QColor(Qt::white));

  // Listed and today.
  OrvelView withToday;
  withToday.setFCanSelectItemArray({QVariantMap{{"Date", kToday.toString("yyyy-MM-dd")}}});
  LetLayoutRun();
  EXPECT_EQ(CellOf(withToday, kToday)->BackgroundImage().Name(), QStringLiteral("周末查询-月历盘-日期背景-周末+今天.png"));
  EXPECT_TRUE(CellOf(withToday, kToday)->isCanSelect);
}

// The two styles use different arrow images and colours, and only reservation cells carry
// FImageView, the image view used for the full-day mark.
TEST(MonthCalendarTest, StylesDifferOnlyByTheirRows) {
  ReseCalendarView reservation;
  OrvelView weekend;
  EXPECT_EQ(reservation.prevButton->BackgroundImage().Name(), QStringLiteral("日期选择箭头.png"));
  EXPECT_EQ(weekend.nextButton->BackgroundImage().Name(), QStringLiteral("周末查询-日期对话框-下一月.png"));
  EXPECT_EQ(reservation.titleLabel->TextColor(), platform::ColorWithString("#158AFF"));
  EXPECT_EQ(weekend.dayOfWeekLabels[6]->TextColor(), platform::ColorWithString("#0B318F"));
  EXPECT_EQ(weekend.dayOfWeekLabels[1]->TextColor(), platform::ColorWithString("#4B5866"));
  EXPECT_TRUE(reservation.dateButtons[0]->FImageView);
  EXPECT_FALSE(weekend.dateButtons[0]->FImageView);
}

}  // namespace
