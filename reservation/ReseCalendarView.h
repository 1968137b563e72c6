#pragma once

#include "reservation/MonthCalendarView.h"

// The reservation calendar: full days marked and refused, the first free day picked by itself.
class ReseCalendarView : public MonthCalendarView {
 public:
  explicit ReseCalendarView(int startDay = 1, const QRect& frame = QRect(0, 0, 320, 320), QWidget* parent = nullptr);
};
