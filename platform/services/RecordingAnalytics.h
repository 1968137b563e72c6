#pragma once

#include <QStringList>

#include "platform/services/Analytics.h"

namespace platform {

// Analytics for tests: remembers the start and the events in order.
class RecordingAnalytics : public Analytics {
 public:
  // Installs a fresh recorder as the process's analytics client and returns it.
  static RecordingAnalytics& InstallNew();

  void Start(const QString& appKey, int reportPolicy, const QString& channelId) override;
  void UpdateOnlineConfig() override { ++configUpdates_; }
  void Event(const QString& eventId) override { events_.append(eventId); }

  bool Started() const { return started_; }
  const QString& AppKey() const { return appKey_; }
  int ReportPolicy() const { return reportPolicy_; }
  const QString& ChannelId() const { return channelId_; }
  int ConfigUpdates() const { return configUpdates_; }
  const QStringList& Events() const { return events_; }

 private:
  bool started_ = false;
  QString appKey_;
  int reportPolicy_ = 0;
  QString channelId_;
  int configUpdates_ = 0;
  QStringList events_;
};

}  // namespace platform
