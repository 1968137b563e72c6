#pragma once

#include "platform/ui/PointAnnotation.h"

// A mark of a driving route. The route pages and both booking pages share it.
class RouteAnnotation : public platform::PointAnnotation {
 public:
  enum Type { Start = 0, End = 1, BusStop = 2, RailStop = 3, DrivingStep = 4, WayPoint = 5 };

  using platform::PointAnnotation::PointAnnotation;

  int type = Start;
  // How far the mark's arrow is turned, clockwise.
  int degree = 0;
};
