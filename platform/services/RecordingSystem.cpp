/*
 * Records what the app opens, composes and exits with. The composer stays showing until
 * FinishComposer, and Dial answers through the run loop. Posted dial answers are guarded by the
 * recorder's alive_ token, and the composer's answer by the caller's guard.
 */
#include "platform/services/RecordingSystem.h"

#include "platform/core/RunLoop.h"

namespace platform {

RecordingSystem& RecordingSystem::InstallNew() {
  auto recorder = std::make_unique<RecordingSystem>();
  RecordingSystem& ref = *recorder;
  System::Install(std::move(recorder));
  return ref;
}

void RecordingSystem::ComposeMessage(const QString& body, Guard guard, std::function<void(int)> finished) {
  bodies_.append(body);
  composing_ = true;
  composerGuard_ = std::move(guard);
  composerFinished_ = std::move(finished);
}

bool RecordingSystem::FinishComposer(int result) {
  if (!composing_) return false;
  // The flag is cleared and the callback moved out first, so the callback may compose again.
  composing_ = false;
  auto finished = std::move(composerFinished_);
  composerFinished_ = nullptr;
  if (finished && composerGuard_.Alive()) finished(result);
  return true;
}

bool RecordingSystem::Open(const QUrl& url) {
  opened_.append(url);
  return true;
}

void RecordingSystem::Dial(const QUrl& url, std::function<void(bool placed)> placed) {
  // With calling off, the address is not recorded and the answer is false.
  if (canCall_) opened_.append(url);
  // canCall_ is captured now, so changing it before the run loop turns leaves this answer as it
  // was.
  RunLoop::Post(alive_, [placed = std::move(placed), taken = canCall_] { placed(taken); });
}

}  // namespace platform
