#pragma once

#include <QString>

#include "platform/services/Location.h"

class QNmeaPositionInfoSource;

namespace platform {

// Replays an NMEA log at the pace of its time stamps while any client runs; each sentence with a
// fix is one report to every client. A file that cannot be opened reports kErrorLocationUnknown.
class NmeaLocation : public Location {
 public:
  explicit NmeaLocation(const QString& path);
  ~NmeaLocation() override;

  bool ServicesEnabled() const override { return true; }
  const QString& Path() const { return path_; }

 protected:
  void FirstStarted() override;
  void LastStopped() override;

 private:
  QString path_;
  QNmeaPositionInfoSource* source_ = nullptr;
};

}  // namespace platform
