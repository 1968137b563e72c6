#pragma once

#include "reservation/SelectServiceStationViewController.h"

// "选择服务站" of the calendar reservation: the stations the server offers for the service, in
// its order; the tapped one goes into the reservation being edited and the booking page opens.
class ReseSelectStationViewController : public SelectServiceStationViewController {
 public:
  static StationChoiceTwin CalendarTwin();

  explicit ReseSelectStationViewController(const QString& nibName);
};
