#pragma once

#include <memory>

#include "platform/services/Push.h"

namespace platform {

// Push on a machine without a push service: registration answers with this installation's own
// token (32 random bytes made once and kept in Library), so requests carry a stable device
// identity; no remote payload ever arrives.
class LocalPush : public Push {
 public:
  static QString TokenPath();

  void Start(const QString& appKey, const QVariantMap& launchOptions) override { appKey_ = appKey; }
  void SetAutoAlert(bool on) override { autoAlert_ = on; }
  void RegisterForRemoteNotifications(int types) override;
  void RegisterDeviceToken(const QByteArray& token) override { token_ = token; }
  void HandleRemoteNotification(const QVariantMap& payload) override;

 private:
  QString appKey_;
  bool autoAlert_ = true;
  QByteArray token_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
