#pragma once

#include "platform/services/Analytics.h"

namespace platform {

// Analytics kept on the device: the start and every event become one line of the log file
// "Analytics.log" in Library (local time, a tab, what happened). Nothing is sent anywhere.
class LocalAnalytics : public Analytics {
 public:
  static QString LogPath();

  void Start(const QString& appKey, int reportPolicy, const QString& channelId) override;
  // There is no online configuration to fetch; the local log needs none.
  void UpdateOnlineConfig() override {}
  void Event(const QString& eventId) override;

 private:
  void Append(const QString& entry);
};

}  // namespace platform
