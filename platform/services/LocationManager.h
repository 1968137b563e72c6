#pragma once

#include <QGeoCoordinate>

#include "platform/services/Location.h"
#include "platform/ui/WeakDelegate.h"

namespace platform {

class LocationManagerDelegate;

// One page's access to the location service. The delegate is watched (a page that is gone hears
// nothing); the manager stops with its own end.
class LocationManager : public LocationClient {
 public:
  // The distance filter that lets every fix through.
  static constexpr double kDistanceFilterNone = -1;
  // Accuracy wishes as the phone names them, in metres (the desktop has one accuracy).
  static constexpr double kAccuracyBestForNavigation = -2;
  static constexpr double kAccuracyBest = -1;

  LocationManager() = default;
  ~LocationManager() override;
  LocationManager(const LocationManager&) = delete;
  LocationManager& operator=(const LocationManager&) = delete;

  static bool LocationServicesEnabled();

  void SetDelegate(LocationManagerDelegate* delegate);
  LocationManagerDelegate* Delegate() const;
  void SetDesiredAccuracy(double metres) { accuracy_ = metres; }
  double DesiredAccuracy() const { return accuracy_; }
  // A fix closer than this to the last one reported is not reported.
  void SetDistanceFilter(double metres) { distanceFilter_ = metres; }
  double DistanceFilter() const { return distanceFilter_; }
  // The desktop asks nobody: the answer is whether the services are on.
  void RequestWhenInUseAuthorization() { authorizationRequested_ = true; }
  bool AuthorizationRequested() const { return authorizationRequested_; }

  void StartUpdatingLocation();
  // Tells the delegate that locating stopped, when it was running.
  void StopUpdatingLocation();
  bool IsUpdating() const;
  // The last fix reported (invalid before the first).
  const QGeoCoordinate& LastLocation() const { return last_; }

  void LocationFix(const QGeoCoordinate& coordinate) override;
  void LocationHeading(double degrees) override;
  void LocationFailed(int code) override;

 private:
  WeakDelegate<LocationManagerDelegate> delegate_;
  double accuracy_ = kAccuracyBest;
  double distanceFilter_ = kDistanceFilterNone;
  bool authorizationRequested_ = false;
  QGeoCoordinate last_;
};

}  // namespace platform
