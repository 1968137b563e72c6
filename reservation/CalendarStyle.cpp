/*
 * Describes the reservation and weekend calendar looks as data and picks the rule that styles a
 * day cell. Each style holds an ordered list of rules; RuleFor walks it and returns the first rule
 * whose five conditions all hold for the day's facts, so rule order settles overlaps. Each style
 * is built once, on first use, in a function-local static and handed out by reference.
 */
#include "reservation/CalendarStyle.h"

namespace {

// -1 accepts any value; 1 requires true, and 0 (or any other number) requires false. For example,
// Holds(0, true) compares false with true and fails.
bool Holds(int condition, bool value) { return condition < 0 || (condition == 1) == value; }

const QString kGrey = QStringLiteral("#B5B5B6");
const QString kNavy = QStringLiteral("#0B318F");
const QString kMarkedToday = QStringLiteral("日期-画线.png");

}  // namespace

// The day's weekend fact is not one of the conditions; it only affects which title colour a caller
// takes from the rule.
bool DayCellRule::Matches(const DayFacts& day) const {
  return Holds(selected, day.selected) && Holds(listed, day.listed) && Holds(full, day.full) && Holds(today, day.today) &&
         Holds(inMonth, day.inMonth);
}

const DayCellRule& CalendarStyle::RuleFor(const DayFacts& day) const {
  for (const DayCellRule& rule : rules) {
    if (rule.Matches(day)) return rule;
  }
  // When no rule matches, the last one is used; this relies on the list not being empty, since
  // back() on an empty vector is undefined.
  return rules.back();
}

const CalendarStyle& CalendarStyle::Reservation() {
  // The lambda runs only once, when the static is first initialised, and that initialisation is
  // thread-safe in C++11 and later.
  static const CalendarStyle style = [] {
    CalendarStyle s;
    s.previousImage = QStringLiteral("日期选择箭头.png");
    s.nextImage = QStringLiteral("日期选择箭头2.png");
    s.titleColour = QStringLiteral("#158AFF");
    s.weekdayColour = QStringLiteral("#FFFFFF");
    // In this style the weekend column headers share the weekday colour.
    s.weekendWeekdayColour = s.weekdayColour;
    s.headerTopColour = QStringLiteral("#158AFF");
    s.headerBottomColour = QStringLiteral("#158AFF");
    // The reservation style alone reads "IsFull", gives its cells the full mark and picks the
    // first free day itself.
    s.readsFull = true;
    s.cellsHaveMark = true;
    s.picksFirstFreeDay = true;
    // Rules in order: selected days use the blue image, full ones staying grey with the mark and
    // not selectable; then listed days split the same way, with no background; every other day is
    // grey. A listed, unselected, full day fails the first two rows on selected and matches the
    // third: no image, the mark shown, grey, not selectable.
    const QString picked = QStringLiteral("日期-蓝色.png");
    const QString pickedToday = QStringLiteral("日期-蓝色-下划线.png");
    //        sel listed full today month image   today image   mark  title colour        weekend colour      select
    s.rules = {{1, -1, 1, -1, -1, picked, pickedToday, true, kGrey, kGrey, false},
               {1, -1, 0, -1, -1, picked, pickedToday, false, QStringLiteral("#FFFFFF"), QStringLiteral("#FFFFFF"), true},
               {-1, 1, 1, -1, -1, QString(), kMarkedToday, true, kGrey, kGrey, false},
               {-1, 1, 0, -1, -1, QString(), kMarkedToday, false, QStringLiteral("#000000"), QStringLiteral("#000000"), true},
               {-1, -1, -1, -1, -1, QString(), kMarkedToday, false, kGrey, kGrey, false}};
    return s;
  }();
  return style;
}

const CalendarStyle& CalendarStyle::Weekend() {
  static const CalendarStyle style = [] {
    CalendarStyle s;
    // Only the weekend style has a border and rounded corners; the reservation style keeps both at
    // 0.
    s.viewBorderWidth = 1;
    s.containerCornerRadius = 4;
    s.previousImage = QStringLiteral("周末查询-日期对话框-上一月.png");
    s.nextImage = QStringLiteral("周末查询-日期对话框-下一月.png");
    s.titleColour = QStringLiteral("#000000");
    s.weekdayColour = QStringLiteral("#4B5866");
    s.weekendWeekdayColour = kNavy;
    s.headerTopColour = QStringLiteral("#FFFFFF");
    s.headerBottomColour = QStringLiteral("#FFFFFF");
    // A selected day matches first whether listed or not. Days neither selected nor listed are
    // sorted by today and inMonth: one that is not today and falls outside the month meets the
    // fourth row, titled "#DCDDDD" on weekdays and "#9BADD2" at weekends. These rows cover every
    // day, so the fallback to the last rule is never needed.
    const QString today = QStringLiteral("周末查询-月历盘-日期背景-今天.png");
    //        sel listed full today month image / today image                                                    mark  colours             select
    s.rules = {{1, -1, -1, -1, -1, QStringLiteral("周末查询-月历盘-日期背景-周末选中状态.png"),
                QStringLiteral("周末查询-月历盘-日期背景-周末+今天_选中状态.png"), false, QStringLiteral("#FFFFFF"),
                QStringLiteral("#FFFFFF"), true},
               {-1, 1, -1, -1, -1, QStringLiteral("周末查询-月历盘-日期背景-周末.png"),
                QStringLiteral("周末查询-月历盘-日期背景-周末+今天.png"), false, kNavy, kNavy, true},
               {-1, -1, -1, 0, 1, QString(), QString(), false, kGrey, kNavy, false},
               {-1, -1, -1, 0, 0, QString(), QString(), false, QStringLiteral("#DCDDDD"), QStringLiteral("#9BADD2"), false},
               {-1, -1, -1, 1, -1, today, today, false, kGrey, kNavy, false}};
    return s;
  }();
  return style;
}
