/*
 * A month calendar view that draws itself in the weekend calendar style.
 */
#include "Reservation/OrvelView.h"

#include "Reservation/CalendarStyle.h"

OrvelView::OrvelView(int startDay, const QRect& frame, QWidget* parent)
    : MonthCalendarView(CalendarStyle::Weekend(), startDay, frame, parent) {}
