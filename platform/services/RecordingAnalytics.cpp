/*
 * Installs a recorder as the process's analytics client and records Start's arguments, a later
 * Start overwriting an earlier one.
 */
#include "platform/services/RecordingAnalytics.h"

namespace platform {

RecordingAnalytics& RecordingAnalytics::InstallNew() {
  auto recorder = std::make_unique<RecordingAnalytics>();
  // The reference is taken before ownership moves into the slot.
  RecordingAnalytics& ref = *recorder;
  Analytics::Install(std::move(recorder));
  return ref;
}

void RecordingAnalytics::Start(const QString& appKey, int reportPolicy, const QString& channelId) {
  started_ = true;
  appKey_ = appKey;
  reportPolicy_ = reportPolicy;
  channelId_ = channelId;
}

}  // namespace platform
