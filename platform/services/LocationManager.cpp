/*
 * Makes each LocationManager a client of the process-wide Location. It forwards fixes, headings
 * and failures to its delegate, and filters fixes by distance.
 */
#include "platform/services/LocationManager.h"

#include "platform/core/Geo.h"
#include "platform/services/LocationManagerDelegate.h"

namespace platform {

void LocationManager::SetDelegate(LocationManagerDelegate* delegate) { delegate_.Set(delegate); }

LocationManagerDelegate* LocationManager::Delegate() const { return delegate_.Get(); }

LocationManager::~LocationManager() { Location::StopIfAny(this); }

bool LocationManager::LocationServicesEnabled() { return Location::Instance().ServicesEnabled(); }

void LocationManager::StartUpdatingLocation() { Location::Instance().Start(this); }

void LocationManager::StopUpdatingLocation() {
  Location* location = &Location::Instance();
  // DidStopLocating is sent only if this manager was running, so a redundant stop stays silent.
  const bool wasRunning = location->IsRunning(this);
  location->Stop(this);
  if (!wasRunning) return;
  if (auto* delegate = delegate_.Get()) delegate->DidStopLocating(this);
}

bool LocationManager::IsUpdating() const { return Location::Instance().IsRunning(this); }

void LocationManager::LocationFix(const QGeoCoordinate& coordinate) {
  // A fix closer than distanceFilter_ metres to the last delivered one is dropped without updating
  // last_. With a filter of 10, a fix 6 m away is ignored, so slow drift builds up until it passes
  // 10 m.
  if (last_.isValid() && distanceFilter_ > 0 && DistanceInMetres(last_, coordinate) < distanceFilter_) return;
  last_ = coordinate;
  if (auto* delegate = delegate_.Get()) delegate->DidUpdateLocation(this, coordinate);
}

void LocationManager::LocationHeading(double degrees) {
  if (auto* delegate = delegate_.Get()) delegate->DidUpdateHeading(this, degrees);
}

void LocationManager::LocationFailed(int code) {
  if (auto* delegate = delegate_.Get()) delegate->DidFailWithError(this, Error{QStringLiteral("kCLErrorDomain"), code, {}});
}

}  // namespace platform
