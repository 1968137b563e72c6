/*
 * Keeps reachability statuses 1 and 2; any other value becomes -1.
 */
#include "api/NetworkVerification.h"

#include "platform/net/Reachability.h"

int NetworkVerification::VerificationCurrentNetwork() {
  const int status = platform::Reachability::Status();
  return status == 1 || status == 2 ? status : -1;
}
