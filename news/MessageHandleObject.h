#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "api/RequestCatalogue.h"

namespace platform {
class ViewController;
}  // namespace platform

// Fetches the logged-in account's push messages, stores them unread and drives the unread
// badge. Created once by the application delegate.
class MessageHandleObject : public std::enable_shared_from_this<MessageHandleObject>, public GetMessagesDelegate {
 public:
  // Posted (no object) whenever the unread count may have changed.
  static constexpr const char* kMessageCountNotification = "kNotificationCenterMessageCount";

  MessageHandleObject();
  ~MessageHandleObject() override;

  // Fetches when a push asked for it: at once with a logged-in user, else the login screen
  // opens (returning to the asking screen) and the login's own fetch follows.
  void StartGetMessage();
  // Fetches now for the logged-in account, whatever the flag.
  void GetMessageFromNetwork();
  // A reply for the account logged in now (fetches started here answer for the account that
  // asked instead).
  void GetMessagesFinish(const QVariantMap& reply) override;
  void GetMessagesError(const platform::Error& error) override;

  // YES while a push waits for its fetch; cleared by every successful reply.
  bool FIsNeedLoadMessage = false;
  // YES once the main screen is up.
  bool FIsGetIntoMainView = false;

  // Makes the message centre that a fetch asked for by a push opens on the main screen; by
  // default the "MessageViewController" of the screen directory (nothing while none is
  // registered).
  using ScreenFactory = std::function<std::shared_ptr<platform::ViewController>()>;
  ScreenFactory MessageViewControllerFactory;

 private:
  class Fetch;
  void StoreMessages(const QVariantMap& reply, const QString& account);
};
