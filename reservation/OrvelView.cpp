/*
 * A month calendar in the weekend style; other arguments pass through unchanged.
 */
#include "reservation/OrvelView.h"

#include "reservation/CalendarStyle.h"

OrvelView::OrvelView(int startDay, const QRect& frame, QWidget* parent)
    : MonthCalendarView(CalendarStyle::Weekend(), startDay, frame, parent) {}
