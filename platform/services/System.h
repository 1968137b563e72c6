#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include "platform/core/Guard.h"

namespace platform {

// What the app asks of the system outside it: opening addresses (browser, dialler), the
// text-message composer and ending the process. One instance per process; tests install
// RecordingSystem.
class System {
 public:
  // The composer's outcome as the share screen reads it.
  enum MessageComposeResult { MessageCancelled = 0, MessageSent = 1, MessageFailed = 2 };

  virtual ~System() = default;

  static System& Instance();
  // nullptr returns to the production form at the next use.
  static void Install(std::unique_ptr<System> system);
  static std::unique_ptr<System> Production();

  // Only http, https and tel leave the app: an address from a server page must not reach local
  // files, scripts or other apps.
  static bool IsOpenable(const QUrl& url);
  // Hands a web address to the system's browser; false when refused or when the system could not
  // open it. A tel: address is refused here: a call goes through Call, which says whether it was
  // placed.
  bool OpenURL(const QUrl& url);
  // Dials through a "tel:" address. `placed` hears, always after the call and on the main
  // thread, whether the device took it (false for an empty number), unless the guard's owner is
  // gone by then. Asking whether the device can call may take a while; nothing waits for it.
  void Call(const QString& number, Guard guard, std::function<void(bool placed)> placed);

  virtual bool CanSendText() const = 0;
  // Shows the composer with `body`; `finished` gets a MessageComposeResult unless the guard's
  // owner is gone by then.
  virtual void ComposeMessage(const QString& body, Guard guard, std::function<void(int)> finished) = 0;
  // Ends the process with `code` once control is back in the event loop.
  virtual void Exit(int code) = 0;

 protected:
  // A web address that passed IsOpenable.
  virtual bool Open(const QUrl& url) = 0;
  // A tel: address that passed IsOpenable; `placed` is answered once, after this call.
  virtual void Dial(const QUrl& url, std::function<void(bool placed)> placed) = 0;
};

}  // namespace platform
