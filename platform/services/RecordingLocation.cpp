/*
 * Installs a fresh recording location as the process's location and hands the test a reference;
 * the slot owns it.
 */
#include "platform/services/RecordingLocation.h"

namespace platform {

RecordingLocation& RecordingLocation::InstallNew() {
  auto recorder = std::make_unique<RecordingLocation>();
  RecordingLocation& ref = *recorder;
  Location::Install(std::move(recorder));
  return ref;
}

}  // namespace platform
