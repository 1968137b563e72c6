#pragma once

#include <QList>

#include "platform/services/Push.h"

namespace platform {

// Push for tests: records what the app told the client, and plays the system's part on demand
// (a token, a registration failure, a received payload).
class RecordingPush : public Push {
 public:
  // Installs a fresh recorder as the process's push client and returns it.
  static RecordingPush& InstallNew();

  void Start(const QString& appKey, const QVariantMap& launchOptions) override;
  void SetAutoAlert(bool on) override { autoAlert_ = on; }
  void RegisterForRemoteNotifications(int types) override { registrationTypes_.append(types); }
  void RegisterDeviceToken(const QByteArray& token) override { tokens_.append(token); }
  void HandleRemoteNotification(const QVariantMap& payload) override { handled_.append(payload); }

  // The system's side.
  void DeliverDeviceToken(const QByteArray& token) { DeliverToken(token); }
  void FailRegistration(const Error& error) { DeliverFailure(error); }
  void DeliverRemoteNotification(const QVariantMap& payload) { DeliverPayload(payload); }

  bool Started() const { return started_; }
  const QString& AppKey() const { return appKey_; }
  const QVariantMap& LaunchOptions() const { return launchOptions_; }
  bool AutoAlert() const { return autoAlert_; }
  const QList<int>& RegistrationTypes() const { return registrationTypes_; }
  const QList<QByteArray>& RegisteredTokens() const { return tokens_; }
  const QList<QVariantMap>& HandledPayloads() const { return handled_; }

 private:
  bool started_ = false;
  QString appKey_;
  QVariantMap launchOptions_;
  bool autoAlert_ = true;
  QList<int> registrationTypes_;
  QList<QByteArray> tokens_;
  QList<QVariantMap> handled_;
};

}  // namespace platform
