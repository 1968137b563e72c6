#pragma once

#include <QDate>
#include <QFont>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QVariantList>

#include "reservation/MonthCalendarDelegate.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/View.h"

struct CalendarStyle;
class DateButton;
class GradientView;

namespace platform {
class Button;
class Label;
}  // namespace platform

// A month calendar of six weeks around one month, paged month by month; a day can be picked only
// when the host's list of day entries ({"Date": "yyyy-MM-dd", ...}) holds it. Its style row says
// what the reservation and the weekend calendars do differently. Days are calendar dates, so a
// day on which the clocks change is one cell like any other.
class MonthCalendarView : public platform::View {
 public:
  static constexpr int kCellCount = 42;

  MonthCalendarView(const CalendarStyle& style, int startDay, const QRect& frame, QWidget* parent = nullptr);
  ~MonthCalendarView() override;

  void setFCanSelectItemArray(const QVariantList& entries);
  const QVariantList& FCanSelectItemArray() const { return canSelect_; }
  void setDelegate(MonthCalendarDelegate* delegate) { delegate_.Set(delegate); }
  // The host gives the width; the calendar sets its own height.
  void setFrame(const QRect& frame);

  void setMonthShowing(const QDate& date);
  const QDate& monthShowing() const { return monthShowing_; }
  void moveCalendarToNextMonth();
  void moveCalendarToPreviousMonth();
  void dateButtonPressed(DateButton* cell);
  // Invalid while no day is picked.
  const QDate& selectedDate() const { return selectedDate_; }

  // Date operations.
  static QDate firstDayOfMonthContainingDate(const QDate& date);
  // 1 = Sunday ... 7 = Saturday.
  static int dayOfWeekForDate(const QDate& date);
  static bool dateIsToday(const QDate& date);
  bool dateIsInMonthShowing(const QDate& date) const;
  static QDate nextDay(const QDate& date) { return date.addDays(1); }
  bool dateIsInCanSelect(const QDate& date) const;
  bool dateIsFull(const QDate& date) const;
  QStringList getDaysOfTheWeek() const;
  // The first date of the grid: the start-day weekday before the 1st (a whole week before when
  // the month begins on it).
  QDate GridStart() const;
  QRect calculateDayCellFrame(const QDate& date, int index) const;

  // Runs the layout pass now; requests for one are otherwise posted on the run loop.
  void layoutSubviews();
  void setNeedsLayout();

  void setDefaultStyle();
  void setTitleFont(const QFont& font);
  void setTitleColor(const QColor& color);
  void setDayOfWeekFont(const QFont& font);
  void setDayOfWeekTextColor(const QColor& color);
  void setDayOfWeekBottomColor(const QColor& bottom, const QColor& top);
  void setDateFont(const QFont& font);
  void setDateBackgroundColor(const QColor& color);
  void setDateBorderColor(const QColor& color);

  double cellWidth() const { return cellWidth_; }
  // The height the layout pass gives itself, before rounding to whole points.
  double ExactHeight() const;
  int calendarStartDay() const { return startDay_; }
  const CalendarStyle& Style() const { return style_; }

  platform::Label* titleLabel = nullptr;
  platform::Button* prevButton = nullptr;
  platform::Button* nextButton = nullptr;
  platform::View* calendarContainer = nullptr;
  GradientView* daysHeader = nullptr;
  QList<platform::Label*> dayOfWeekLabels;
  QList<DateButton*> dateButtons;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The entry of the list for the day, or an empty map.
  QVariantMap EntryFor(const QDate& date) const;
  void ApplyRule(DateButton* cell, const QDate& date);
  void PickFirstFreeDay();

  const CalendarStyle& style_;
  int startDay_ = 1;
  QDate monthShowing_;
  QDate selectedDate_;
  QVariantList canSelect_;
  double cellWidth_ = 43;
  bool laying_ = false;
  platform::Timer pendingLayout_;
  platform::WeakDelegate<MonthCalendarDelegate> delegate_;
};
