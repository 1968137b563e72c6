#pragma once

#include "reservation/MonthCalendarView.h"

// The weekend calendar: only the listed days can be picked; weekends stand out.
class OrvelView : public MonthCalendarView {
 public:
  explicit OrvelView(int startDay = 1, const QRect& frame = QRect(0, 0, 320, 320), QWidget* parent = nullptr);
};
