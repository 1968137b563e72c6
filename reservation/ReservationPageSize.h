#pragma once

#include <QSize>

// The size a page pushed on the main view controller gets: its content area, or the phone's
// screen below the title bar when there is no main view controller (tests of a lone page).
QSize ReservationPageSize();
