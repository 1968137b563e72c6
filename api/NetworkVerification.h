#pragma once

// Whether any network is usable: -1 none (also when it cannot be told), 1 mobile data, 2 a local
// network. Answered afresh from the machine's interfaces on every call; no host is probed.
class NetworkVerification {
 public:
  static int VerificationCurrentNetwork();
};
