#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QMenu>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/DatePicker.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "tests/support/WindowTaps.h"

namespace testing_support {

// The parts of a date picker's calendar a citizen works with the finger.
struct CalendarParts {
  QCalendarWidget* calendar = nullptr;
  QToolButton* yearButton = nullptr;
  QSpinBox* yearBox = nullptr;
  QToolButton* monthButton = nullptr;
  QToolButton* previousMonth = nullptr;
  QTableView* days = nullptr;

  explicit CalendarParts(const platform::DatePicker* picker) {
    calendar = picker->findChild<QCalendarWidget*>();
    if (!calendar) return;
    yearButton = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
    yearBox = calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
    monthButton = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    previousMonth = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth"));
    days = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
  }
  bool Whole() const { return yearButton && yearBox && monthButton && previousMonth && days; }
  // The year it shows: the open year box's, else the page's.
  int YearShown() const { return yearBox->isVisible() ? yearBox->value() : calendar->yearShown(); }

  // Where the grid shows day `day` of the month on show (days 13 to 20 show once only).
  QPoint DayCell(int day) const {
    const QAbstractItemModel* model = days->model();
    for (int row = 0; row < model->rowCount(); ++row)
      for (int column = 0; column < model->columnCount(); ++column)
        if (model->index(row, column).data().toString() == QString::number(day))
          return days->visualRect(model->index(row, column)).center();
    return {};
  }
  // Taps day `day` where the page shows it while the year box is open: the tap closes the box,
  // turning the page to the year the box holds, and there the day stands in another cell.
  void TapDayBeforeTheYearTurns(int day) const {
    const QPoint cell = DayCell(day);
    TapInWindow(days->viewport(), cell);
    EXPECT_NE(DayCell(day), cell) << "the new year's page shows day " << day << " where it was tapped";
  }
  // The year box's down arrow, in the box's points.
  QPoint YearDownArrow() const {
    QStyleOptionSpinBox option;
    option.initFrom(yearBox);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
    option.buttonSymbols = yearBox->buttonSymbols();
    option.frame = yearBox->hasFrame();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return yearBox->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, yearBox).center();
  }
};

// The date a picker is set to before its calendar's controls are tried.
inline const QDate kCalendarStart(2021, 6, 30);

// One way to move a picker's calendar with its own controls, and the date it holds after, from
// kCalendarStart.
struct CalendarControl {
  const char* name;
  std::function<void(const CalendarParts&)> work;
  QDate expected;
};

// The calendar's controls as a citizen uses them, tapped where they show in the window (the year
// box typed on through the window's keyboard): each leaves the picker up on another date.
inline std::vector<CalendarControl> CalendarControls() {
  return {
      {"the year tapped, 2019 typed, Return",
       [](const CalendarParts& parts) {
         TapInWindow(parts.yearButton);
         platform::UserActions::TypeOnKeyboard(parts.calendar->window(), QStringLiteral("2019"));
         platform::UserActions::PressOnKeyboard(parts.calendar->window(), Qt::Key_Return);
       },
       QDate(2019, 6, 30)},
      {"the year tapped, then day 15",
       [](const CalendarParts& parts) {
         TapInWindow(parts.yearButton);
         TapInWindow(parts.days->viewport(), parts.DayCell(15));
       },
       QDate(2021, 6, 15)},
      {"the year tapped, its down arrow tapped twice (the bar's button closes it)",
       [](const CalendarParts& parts) {
         TapInWindow(parts.yearButton);
         TapInWindow(parts.yearBox, parts.YearDownArrow());
         TapInWindow(parts.yearBox, parts.YearDownArrow());
       },
       QDate(2019, 6, 30)},
      {"the year tapped, 2024 typed, then day 15 (no Return)",
       [](const CalendarParts& parts) {
         TapInWindow(parts.yearButton);
         platform::UserActions::TypeOnKeyboard(parts.calendar->window(), QStringLiteral("2024"));
         parts.TapDayBeforeTheYearTurns(15);
       },
       QDate(2024, 6, 15)},
      {"the year tapped, 2024 typed, then the 31st, May's, shown before June's 1st",
       [](const CalendarParts& parts) {
         TapInWindow(parts.yearButton);
         platform::UserActions::TypeOnKeyboard(parts.calendar->window(), QStringLiteral("2024"));
         parts.TapDayBeforeTheYearTurns(31);
       },
       QDate(2024, 5, 31)},
      {"the year tapped, its down arrow tapped twice, then day 16",
       [](const CalendarParts& parts) {
         TapInWindow(parts.yearButton);
         TapInWindow(parts.yearBox, parts.YearDownArrow());
         TapInWindow(parts.yearBox, parts.YearDownArrow());
         parts.TapDayBeforeTheYearTurns(16);
       },
       QDate(2019, 6, 16)},
      {"the previous month's arrow", [](const CalendarParts& parts) { TapInWindow(parts.previousMonth); }, QDate(2021, 5, 30)},
      {"the month menu's 一月",
       [](const CalendarParts& parts) {
         // The menu runs its own loop while it is up: the finger picks from inside it.
         QTimer::singleShot(0, [] {
           auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
           if (!menu) return;
           for (QAction* action : menu->actions())
             if (action->data().toInt() == 1) platform::UserActions::Tap(menu, menu->actionGeometry(action).center());
           if (menu->isVisible()) menu->close();
         });
         TapInWindow(parts.monthButton);
         // The offscreen platform leaves the closed menu the active window, where a desktop's
         // window manager gives the keys back to the window it opened from.
         parts.calendar->window()->activateWindow();
         ProcessEvents();
       },
       QDate(2021, 1, 30)},
  };
}

// Works each control of the table on the picker of `date` twice, through the window, as a citizen
// would: the picker opened by a tap on the field and set to kCalendarStart, the control worked
// (the picker stays up, the field typing, the year shown the one expected), then left once by
// "确定" (which writes the date expected) and once by Tab (which keeps the date the field held).
// `settle` lets the form catch up after each step; `left(byTab)` checks what the form shows then.
inline void WorkEachCalendarControl(platform::TextField* date, const std::function<void()>& settle,
                                    const std::function<void(bool byTab)>& left) {
  auto* picker = dynamic_cast<platform::DatePicker*>(date->InputView());
  ASSERT_NE(picker, nullptr);
  auto* bar = dynamic_cast<platform::Toolbar*>(date->InputAccessoryView());
  ASSERT_TRUE(bar && !bar->Buttons().empty());
  const QString held = date->Text();
  QWidget* window = date->window();
  for (const CalendarControl& control : CalendarControls()) {
    for (const bool byTab : {false, true}) {
      SCOPED_TRACE(std::string(control.name) + (byTab ? ", Tab" : ", 确定"));
      date->SetText(held);
      TapInPage(date);
      settle();
      ASSERT_EQ(platform::Keyboard::ShownInputView(), picker);
      picker->SetDate(kCalendarStart);
      const CalendarParts parts(picker);
      ASSERT_TRUE(parts.Whole());

      control.work(parts);
      settle();

      ASSERT_TRUE(date->IsFirstResponder());
      EXPECT_EQ(platform::Keyboard::ShownInputView(), picker);
      EXPECT_TRUE(ShownWhole(picker));
      EXPECT_EQ(parts.YearShown(), control.expected.year());
      if (byTab) {
        platform::UserActions::PressOnKeyboard(window, Qt::Key_Tab);
        settle();
        EXPECT_FALSE(picker->isVisible());
        EXPECT_EQ(date->Text(), held);
      } else {
        TapInWindow(bar->Buttons().front());
        settle();
        EXPECT_EQ(date->Text().toStdString(), control.expected.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        EXPECT_FALSE(platform::Keyboard::IsVisible());
      }
      left(byTab);
      platform::EndEditing(window);
      settle();
    }
  }
}

}  // namespace testing_support
