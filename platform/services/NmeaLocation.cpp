/*
 * Replays an NMEA log for the shared location. The first client's start opens the file and builds
 * a simulation-mode position source that owns it, and the last client's stop tears that source
 * down. Each update becomes a fix and, when it carries a direction, a heading too.
 */
#include "platform/services/NmeaLocation.h"

#include <QFile>
#include <QNmeaPositionInfoSource>

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"

namespace platform {

NmeaLocation::NmeaLocation(const QString& path) : path_(path) {}

NmeaLocation::~NmeaLocation() { delete source_; }

void NmeaLocation::FirstStarted() {
  auto* file = new QFile(path_);
  if (!file->open(QIODevice::ReadOnly)) {
    delete file;
    Log(QStringLiteral("location: cannot read the NMEA log %1").arg(path_));
    // The failure is posted to the run loop, so the client hears it only after its start returns.
    RunLoop::Post(Liveness(), [this] { DeliverFailure(kErrorLocationUnknown); });
    return;
  }
  // Each start replays the log from its beginning.
  source_ = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode);
  // The source becomes the file's parent, so deleting the source also deletes the file.
  file->setParent(source_);
  source_->setDevice(file);
  // With the source as context, the connection ends when the source is deleted.
  QObject::connect(source_, &QGeoPositionInfoSource::positionUpdated, source_, [this](const QGeoPositionInfo& info) {
    if (info.coordinate().isValid()) DeliverFix(info.coordinate());
    if (info.hasAttribute(QGeoPositionInfo::Direction)) DeliverHeading(info.attribute(QGeoPositionInfo::Direction));
  });
  source_->startUpdates();
}

void NmeaLocation::LastStopped() {
  if (!source_) return;
  source_->stopUpdates();
  // Deletion is deferred to the event loop, so a stop made from within the source's own update
  // does not destroy it mid-signal.
  source_->deleteLater();
  source_ = nullptr;
}

}  // namespace platform
