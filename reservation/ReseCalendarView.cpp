/*
 * Builds the reservation calendar by giving the month calendar the Reservation style.
 */
#include "reservation/ReseCalendarView.h"

#include "reservation/CalendarStyle.h"

ReseCalendarView::ReseCalendarView(int startDay, const QRect& frame, QWidget* parent)
    : MonthCalendarView(CalendarStyle::Reservation(), startDay, frame, parent) {}
