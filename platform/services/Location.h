#pragma once

#include <QGeoCoordinate>
#include <QList>
#include <QString>
#include <memory>

#include "platform/core/Guard.h"

namespace platform {

// Receives what a running location service reports (LocationManager is the one client).
class LocationClient {
 public:
  virtual ~LocationClient() = default;
  virtual void LocationFix(const QGeoCoordinate& coordinate) = 0;
  virtual void LocationHeading(double degrees) = 0;
  virtual void LocationFailed(int code) = 0;
};

// Where the device is. One instance per process; every running client gets every report.
// Production: the setting VEHICLE_OFFICE_LOCATION: "nmea:<file>" replays an NMEA log, "lat,lon"
// is a fixed position reported at each start, "off" means the services are off (a start fails
// with kErrorDenied); unset, the build default, the served city's centre. Tests install
// RecordingLocation.
class Location {
 public:
  // Failure codes, as the phone's location framework numbers them.
  static constexpr int kErrorLocationUnknown = 0;
  static constexpr int kErrorDenied = 1;

  virtual ~Location() = default;

  static Location& Instance();
  static void Install(std::unique_ptr<Location> location);
  static std::unique_ptr<Location> Production();
  // The served city's centre (the build default), the position the app falls back on.
  static QGeoCoordinate DefaultCoordinate();
  // "lat,lon" in degrees; invalid for anything else.
  static QGeoCoordinate ParseCoordinate(const QString& text);

  virtual bool ServicesEnabled() const = 0;

  // With the services off the client is told kErrorDenied on the next turn and is not running.
  void Start(LocationClient* client);
  void Stop(LocationClient* client);
  // Stops a client on the instance in place, without making one.
  static void StopIfAny(LocationClient* client);
  bool IsRunning() const { return !clients_.isEmpty(); }
  bool IsRunning(const LocationClient* client) const;

 protected:
  // The first client started / the last one stopped.
  virtual void FirstStarted() {}
  virtual void LastStopped() {}
  // A client started: a source that knows the position at once reports it here.
  virtual void ClientStarted(LocationClient* client) {}

  // To every running client (a client stopped by an earlier one's report is skipped).
  void DeliverFix(const QGeoCoordinate& coordinate);
  void DeliverHeading(double degrees);
  void DeliverFailure(int code);
  // Alive while this instance is.
  Guard Liveness() const { return Guard(alive_); }
  // To one client, on the next turn of the run loop, if it is still running then.
  void PostFix(LocationClient* client, const QGeoCoordinate& coordinate);

 private:
  template <class Report>
  void Deliver(const Report& report);

  QList<LocationClient*> clients_;
  QList<LocationClient*> refused_;  // told kErrorDenied on the next turn unless stopped before
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
