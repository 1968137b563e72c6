/*
 * Base of the process-wide location service. It keeps the running clients and those waiting for a
 * refusal, while subclasses supply the source and report through the Deliver methods. Start and
 * Stop keep both lists and call FirstStarted and LastStopped when the running list becomes
 * non-empty or empty. With the services off, Start queues kErrorDenied for the next turn instead.
 * Posted work is guarded by alive_, so it is dropped once the instance is gone.
 */
#include "platform/services/Location.h"

#include <QStringList>

#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/services/FixedLocation.h"
#include "platform/services/NmeaLocation.h"
#include "platform/services/ServiceSlot.h"

namespace platform {

Location& Location::Instance() { return ServiceSlot<Location>::Get(); }
void Location::Install(std::unique_ptr<Location> location) { ServiceSlot<Location>::Install(std::move(location)); }

std::unique_ptr<Location> Location::Production() {
  // "off" matches in any case but "nmea:" only in lower case; anything else that does not parse as
  // lat,lon, an unset value included, falls back to the build default.
  const QString setting = Settings::Value(QStringLiteral("VEHICLE_OFFICE_LOCATION")).trimmed();
  if (setting.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0) return std::make_unique<FixedLocation>(QGeoCoordinate());
  if (setting.startsWith(QLatin1String("nmea:"))) return std::make_unique<NmeaLocation>(setting.mid(5));
  const QGeoCoordinate fixed = ParseCoordinate(setting);
  return std::make_unique<FixedLocation>(fixed.isValid() ? fixed : DefaultCoordinate());
}

QGeoCoordinate Location::DefaultCoordinate() { return ParseCoordinate(QStringLiteral(VO_DEFAULT_POSITION)); }

QGeoCoordinate Location::ParseCoordinate(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(','));
  // "30.5,114.3" gives two parts, and each part is trimmed. "30.5" and "1,2,3" are invalid, and
  // "95,0" parses but fails isValid.
  if (parts.size() != 2) return QGeoCoordinate();
  bool latOk = false, lonOk = false;
  const double lat = parts[0].trimmed().toDouble(&latOk);
  const double lon = parts[1].trimmed().toDouble(&lonOk);
  const QGeoCoordinate coordinate(lat, lon);
  return latOk && lonOk && coordinate.isValid() ? coordinate : QGeoCoordinate();
}

void Location::Start(LocationClient* client) {
  if (!client || IsRunning(client)) return;
  if (!ServicesEnabled()) {
    // A client already waiting for its refusal is not queued twice.
    if (refused_.contains(client)) return;
    refused_.append(client);
    RunLoop::Post(Guard(alive_), [this, client] {
      // A Stop before this turn has already removed the client from refused_, which cancels the
      // failure.
      if (!refused_.removeOne(client)) return;
      client->LocationFailed(kErrorDenied);
    });
    return;
  }
  clients_.append(client);
  // FirstStarted runs before ClientStarted, so the source is up when the new client is reported to
  // the subclass.
  if (clients_.size() == 1) FirstStarted();
  ClientStarted(client);
}

void Location::Stop(LocationClient* client) {
  refused_.removeAll(client);
  if (!clients_.removeOne(client)) return;
  if (clients_.isEmpty()) LastStopped();
}

void Location::StopIfAny(LocationClient* client) {
  if (Location* location = ServiceSlot<Location>::Existing()) location->Stop(client);
}

bool Location::IsRunning(const LocationClient* client) const {
  return clients_.contains(const_cast<LocationClient*>(client));
}

template <class Report>
void Location::Deliver(const Report& report) {
  // The loop runs over a copy because a report may stop clients; those stopped meanwhile are
  // skipped.
  const QList<LocationClient*> clients = clients_;
  for (LocationClient* client : clients) {
    if (clients_.contains(client)) report(client);
  }
}

void Location::DeliverFix(const QGeoCoordinate& coordinate) {
  Deliver([&](LocationClient* client) { client->LocationFix(coordinate); });
}

void Location::DeliverHeading(double degrees) {
  Deliver([&](LocationClient* client) { client->LocationHeading(degrees); });
}

void Location::DeliverFailure(int code) {
  Deliver([&](LocationClient* client) { client->LocationFailed(code); });
}

void Location::PostFix(LocationClient* client, const QGeoCoordinate& coordinate) {
  RunLoop::Post(Guard(alive_), [this, client, coordinate] {
    if (IsRunning(client)) client->LocationFix(coordinate);
  });
}

}  // namespace platform
