#pragma once

#include "platform/services/Location.h"

namespace platform {

// The location for tests: reports only what the test delivers, at once, to every running client.
class RecordingLocation : public Location {
 public:
  // Installs a fresh recorder as the process's location and returns it.
  static RecordingLocation& InstallNew();

  bool ServicesEnabled() const override { return enabled_; }
  void SetServicesEnabled(bool enabled) { enabled_ = enabled; }

  void Deliver(const QGeoCoordinate& coordinate) { DeliverFix(coordinate); }
  void DeliverHeading(double degrees) { Location::DeliverHeading(degrees); }
  void Fail(int code) { DeliverFailure(code); }
  int StartCount() const { return starts_; }

 protected:
  void ClientStarted(LocationClient*) override { ++starts_; }

 private:
  bool enabled_ = true;
  int starts_ = 0;
};

}  // namespace platform
