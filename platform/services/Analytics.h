#pragma once

#include <QString>
#include <memory>

namespace platform {

// The usage-analytics client: started once at launch with the app key and a report policy, then
// told events by identifier. One instance per process; tests install RecordingAnalytics.
class Analytics {
 public:
  virtual ~Analytics() = default;

  static Analytics& Instance();
  static void Install(std::unique_ptr<Analytics> analytics);
  static std::unique_ptr<Analytics> Production();

  virtual void Start(const QString& appKey, int reportPolicy, const QString& channelId = QString()) = 0;
  virtual void UpdateOnlineConfig() = 0;
  virtual void Event(const QString& eventId) = 0;
};

}  // namespace platform
