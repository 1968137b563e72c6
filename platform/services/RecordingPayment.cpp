/*
 * Installs a recording payment client and lets the test answer the waiting order through Complete,
 * which clears it.
 */
#include "platform/services/RecordingPayment.h"

namespace platform {

RecordingPayment& RecordingPayment::InstallNew() {
  auto recorder = std::make_unique<RecordingPayment>();
  RecordingPayment& ref = *recorder;
  Payment::Install(std::move(recorder));
  return ref;
}

bool RecordingPayment::Answer(const QVariantMap& result) {
  if (!IsPaying()) return false;
  Complete(result);
  return true;
}

}  // namespace platform
