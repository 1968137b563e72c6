#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "platform/core/Error.h"

namespace platform {

// The push client together with the system's side of remote notifications: registration gives
// a device token (or an error), received payloads reach the app's handler, and the app hands
// tokens and payloads back to the client. One instance per process; tests install RecordingPush.
class Push {
 public:
  enum Type { Badge = 1, Sound = 2, Alert = 4 };

  // Set by the application delegate; each may be empty.
  struct Handlers {
    std::function<void(const QByteArray& token)> registered;
    std::function<void(const Error& error)> failed;
    std::function<void(const QVariantMap& payload)> received;
  };

  virtual ~Push() = default;

  static Push& Instance();
  static void Install(std::unique_ptr<Push> push);
  static std::unique_ptr<Push> Production();

  // The token as requests send it: two lower-case hex digits per byte, at most 32 bytes
  // (64 digits), without brackets or blanks.
  static QString DeviceTokenText(const QByteArray& token);

  void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }

  virtual void Start(const QString& appKey, const QVariantMap& launchOptions) = 0;
  // Whether the client shows its own alert for pushes that arrive while the app is in front.
  virtual void SetAutoAlert(bool on) = 0;
  // Asks for remote notifications of the given Types; the outcome arrives through the handlers.
  virtual void RegisterForRemoteNotifications(int types) = 0;
  virtual void RegisterDeviceToken(const QByteArray& token) = 0;
  virtual void HandleRemoteNotification(const QVariantMap& payload) = 0;

 protected:
  void DeliverToken(const QByteArray& token);
  void DeliverFailure(const Error& error);
  void DeliverPayload(const QVariantMap& payload);

 private:
  Handlers handlers_;
};

}  // namespace platform
