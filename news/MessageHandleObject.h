#pragma once

#include <QVariantMap>
#include <memory>

#include "api/RequestCatalogue.h"

// Fetches the logged-in account's push messages, stores them unread and drives the unread
// badge. Created once by the application delegate.
class MessageHandleObject : public std::enable_shared_from_this<MessageHandleObject>, public GetMessagesDelegate {
 public:
  MessageHandleObject();
  ~MessageHandleObject() override;

  void StartGetMessage();
  void GetMessageFromNetwork();
  void GetMessagesFinish(const QVariantMap& reply) override;
  void GetMessagesError(const platform::Error& error) override;

  bool FIsNeedLoadMessage = false;
  bool FIsGetIntoMainView = false;
};
