#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "api/RequestCatalogue.h"

// Fetches the logged-in account's push messages, stores them unread and drives the unread
// badge. Created once by the application delegate.
class MessageHandleObject : public std::enable_shared_from_this<MessageHandleObject>, public GetMessagesDelegate {
 public:
  MessageHandleObject();
  ~MessageHandleObject() override;

  // Fetches when a push asked for it: at once with a logged-in user, else after the login.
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

  // Screens of later parts of the app: the login screen (return to the asking screen) for a
  // push without a logged-in user, and the message centre after a fetch a push asked for.
  // Until they are set, those steps do nothing.
  std::function<void()> ShowLogin;
  std::function<void()> ShowMessageCentre;

 private:
  class Fetch;
  void StoreMessages(const QVariantMap& reply, const QString& account);
};
