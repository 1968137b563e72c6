#pragma once

#include <optional>

namespace platform {

// Network reachability as the app reads it: -1 no usable network, 1 usable through mobile data,
// 2 usable through a local network. Answered from the machine's interfaces, without probing any
// host: an interface that is up (loopback counts, the stand-in service runs there) gives 2.
// Tests force any answer.
class Reachability {
 public:
  static int Status();
  static void SetOverride(std::optional<int> status);
};

}  // namespace platform
