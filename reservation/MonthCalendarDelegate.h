#pragma once

#include <QDate>

#include "platform/ui/WeakDelegate.h"

class MonthCalendarView;

// Told when a day of a month calendar is picked, by a press or by the calendar's own choice.
class MonthCalendarDelegate : public platform::DelegateBase {
 public:
  virtual void calendar(MonthCalendarView* calendar, const QDate& date) {}
};

// Both calendar styles speak the same protocol.
using ReseCalendarDelegate = MonthCalendarDelegate;
using OrvelDelegate = MonthCalendarDelegate;
