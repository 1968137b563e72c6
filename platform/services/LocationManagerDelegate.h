#pragma once

#include <QGeoCoordinate>

#include "platform/core/Error.h"
#include "platform/ui/WeakDelegate.h"

namespace platform {

class LocationManager;

// What a page hears from its location manager; every report is optional.
class LocationManagerDelegate : public DelegateBase {
 public:
  virtual void DidUpdateLocation(LocationManager* manager, const QGeoCoordinate& coordinate) {}
  virtual void DidUpdateHeading(LocationManager* manager, double degrees) {}
  // Error domain "kCLErrorDomain", code a Location failure code.
  virtual void DidFailWithError(LocationManager* manager, const Error& error) {}
  virtual void DidStopLocating(LocationManager* manager) {}
};

}  // namespace platform
