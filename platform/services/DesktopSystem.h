#pragma once

#include "platform/services/System.h"

namespace platform {

// The system as a desktop has it: addresses go to the desktop's handlers; there is no way to
// send text messages, so the composer is never offered. A call goes out only where the desktop
// has something registered for tel: addresses.
class DesktopSystem : public System {
 public:
  bool CanSendText() const override { return false; }
  void ComposeMessage(const QString& body, Guard guard, std::function<void(int)> finished) override;
  void Exit(int code) override;

 protected:
  bool Open(const QUrl& url) override;
};

}  // namespace platform
