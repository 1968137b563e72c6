#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Guard.h"

class QDBusPendingCall;

namespace platform {

// The desktop's notification service (org.freedesktop.Notifications, spoken to over a Qt D-Bus
// connection): shows what the phone system would show for the app while it is not in front, and
// tells when the citizen opens it. One instance per process; production speaks on the session
// bus, tests install one on a bus of their own (the test main installs one without a bus).
class DesktopNotifications : public QObject {
  Q_OBJECT

 public:
  struct Callbacks {
    Guard guard;
    std::function<void()> activated;                  // the citizen opened it ("default" action)
    std::function<void(const QString& why)> failed;  // no bus, no service, or the service refused
  };

  static DesktopNotifications& Instance();
  static void Install(std::unique_ptr<DesktopNotifications> notifications);
  // The instance in place, without making one.
  static DesktopNotifications* Existing();
  static std::unique_ptr<DesktopNotifications> Production();
  // Calls to a service still waiting for its answer, in every instance (tests wait for them).
  static int CallsInFlight();

  // Speaks on the named Qt D-Bus connection; one that is not connected shows nothing and fails
  // every Show at once.
  explicit DesktopNotifications(const QString& connectionName);
  ~DesktopNotifications() override;

  // Shows `body` under the app's display name with the app's window icon. `key` names it for
  // Withdraw; `failed` may run before Show returns.
  void Show(const QString& key, const QString& body, Callbacks callbacks);
  // Takes it off the desktop, or keeps it from getting there; its callbacks never run.
  void Withdraw(const QString& key);
  void WithdrawAll();
  bool IsShown(const QString& key) const;

 private slots:
  void ActionInvoked(uint id, const QString& action);
  void NotificationClosed(uint id, uint reason);

 private:
  struct Request {
    QString key;
    QString body;
    Callbacks callbacks;
    bool withdrawn = false;  // while its Notify is on the way
  };

  void AskCapabilities();
  void SendNotify(Request request);
  void Close(uint id);
  void Fail(const Request& request, const QString& why);
  void Watch(const QDBusPendingCall& call, std::function<void(const QDBusPendingCall&)> answered);

  QString connection_;
  bool connected_ = false;
  std::optional<QStringList> capabilities_;  // asked once the first notification comes
  bool askingCapabilities_ = false;
  QList<Request> waiting_;                 // for the capabilities
  QHash<QString, Request> sending_;        // Notify sent, no id yet
  QHash<uint, Request> shown_;             // by the service's id
  int inFlight_ = 0;
};

}  // namespace platform
