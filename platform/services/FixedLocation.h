#pragma once

#include "platform/services/Location.h"

namespace platform {

// The desktop's location: one configured position, reported to each client as it starts. An
// invalid position means the services are off.
class FixedLocation : public Location {
 public:
  explicit FixedLocation(const QGeoCoordinate& position) : position_(position) {}

  bool ServicesEnabled() const override { return position_.isValid(); }
  const QGeoCoordinate& Position() const { return position_; }

 protected:
  void ClientStarted(LocationClient* client) override { PostFix(client, position_); }

 private:
  QGeoCoordinate position_;
};

}  // namespace platform
