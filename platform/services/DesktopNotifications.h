#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/core/Guard.h"

class QDBusMessage;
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

  // Shows `body` under the app's display name with the app's window icon, with the sound named
  // as the phone names it ("default": the desktop's usual one; empty: none). `key` names it for
  // Withdraw; `failed` may run before Show returns.
  void Show(const QString& key, const QString& body, const QString& soundName, Callbacks callbacks);
  // Takes it off the desktop, or keeps it from getting there; its callbacks never run.
  void Withdraw(const QString& key);
  void WithdrawAll();
  bool IsShown(const QString& key) const;

 private slots:
  void ActionInvoked(uint id, const QString& action, const QDBusMessage& signal);
  void NotificationClosed(uint id, uint reason, const QDBusMessage& signal);

 private:
  struct Request {
    QString key;
    QString body;
    QString soundName;
    Callbacks callbacks;
    bool withdrawn = false;  // while its Notify is on the way
  };
  // A service numbers only its own notifications: after a restart of the service (another
  // connection owning its name) the same number means another one. So a shown notification is
  // known by the unique bus name that answered its Notify, and its number there.
  using ShownId = std::pair<QString, uint>;

  void AskCapabilities();
  void SendNotify(Request request);
  void Close(const ShownId& shown);
  void Fail(const Request& request, const QString& why);
  void Watch(const QDBusPendingCall& call, std::function<void(const QDBusPendingCall&)> answered);

  QString connection_;
  bool connected_ = false;
  std::optional<QStringList> capabilities_;  // asked once the first notification comes
  bool askingCapabilities_ = false;
  QList<Request> waiting_;                 // for the capabilities
  QHash<QString, Request> sending_;        // Notify sent, no id yet
  QHash<ShownId, Request> shown_;
  int inFlight_ = 0;
};

}  // namespace platform
