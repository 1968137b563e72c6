/*
 * A month calendar view drawn in the reservation calendar style, starting from startDay.
 */
#include "Reservation/ReseCalendarView.h"

#include "Reservation/CalendarStyle.h"

ReseCalendarView::ReseCalendarView(int startDay, const QRect& frame, QWidget* parent)
    : MonthCalendarView(CalendarStyle::Reservation(), startDay, frame, parent) {}
