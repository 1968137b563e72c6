#pragma once

#include <QObject>

#include "platform/services/System.h"

namespace platform {

// The system as a desktop has it: addresses go to the desktop's handlers; there is no way to
// send text messages, so the composer is never offered. A call goes out only where the desktop
// has something registered for tel: addresses; asking it runs beside the window, which goes on
// meanwhile.
class DesktopSystem : public System {
 public:
  // The longest wait for the desktop's answer; past it Qt's own answer stands.
  static constexpr double kQuerySeconds = 5;

  ~DesktopSystem() override;

  bool CanSendText() const override { return false; }
  void ComposeMessage(const QString& body, Guard guard, std::function<void(int)> finished) override;
  void Exit(int code) override;

 protected:
  bool Open(const QUrl& url) override;
  void Dial(const QUrl& url, std::function<void(bool placed)> placed) override;

 private:
  // Parent of the questions to the desktop still under way, and the guard of their answers.
  QObject queries_;
};

}  // namespace platform
