/*
 * Answers reachability from the local interfaces, unless a test override held in a function-local
 * static is set, which is returned as it stands.
 */
#include "platform/net/Reachability.h"

#include <QNetworkInterface>

namespace platform {

namespace {
std::optional<int>& Override() {
  static std::optional<int> status;
  return status;
}
}  // namespace

int Reachability::Status() {
  if (Override()) return *Override();
  for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
    const auto flags = iface.flags();
    // Any interface both up and running, loopback included, gives 2; nothing here ever answers 1.
    if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)) return 2;
  }
  return -1;
}

void Reachability::SetOverride(std::optional<int> status) { Override() = status; }

}  // namespace platform
