#include "Reservation/ReservationScreens.h"

#include "shell/ScreenDirectory.h"

void RegisterReservationScreens(ScreenDirectory& directory) {}
