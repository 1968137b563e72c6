/*
 * Installs a recording push client and records Start's app key and launch options; each Start
 * replaces the last.
 */
#include "platform/services/RecordingPush.h"

namespace platform {

RecordingPush& RecordingPush::InstallNew() {
  auto recorder = std::make_unique<RecordingPush>();
  RecordingPush& ref = *recorder;
  Push::Install(std::move(recorder));
  return ref;
}

void RecordingPush::Start(const QString& appKey, const QVariantMap& launchOptions) {
  started_ = true;
  appKey_ = appKey;
  launchOptions_ = launchOptions;
}

}  // namespace platform
