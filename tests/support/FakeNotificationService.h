#pragma once

#include <QDBusVirtualObject>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace testing_support {

// A desktop notification service of the test's own (org.freedesktop.Notifications) on a bus
// connection of its own: records what it is asked to show and plays the citizen who opens or
// dismisses a notification.
class FakeNotificationService : public QDBusVirtualObject {
 public:
  struct Notification {
    uint id = 0;
    QString appName;
    QString appIcon;
    QString summary;
    QString body;
    QStringList actions;
    QImage image;  // from the "image-data" hint; null without one
    QVariantMap hints;  // the other hints, as sent
    int expireTimeout = 0;
  };

  // Takes the service's name on the connection; IsRegistered() tells whether that worked.
  explicit FakeNotificationService(const QString& connectionName, QStringList capabilities = {"body", "actions"});
  ~FakeNotificationService() override;

  bool IsRegistered() const { return registered_; }
  // The service ends as far as the bus's name goes (another may take it), while its connection
  // stays and can still send.
  void ReleaseName();
  // Answer every Notify with this error instead of an id ("" answers normally).
  void RefuseWith(const QString& errorName) { refusal_ = errorName; }

  QList<Notification> Shown() const;
  QList<uint> Closed() const;

  static constexpr uint kExpired = 1;
  static constexpr uint kDismissedByUser = 2;

  // The citizen clicks the notification (the "default" action); it goes away, or its time is up.
  void Activate(uint id, const QString& action = QStringLiteral("default"));
  void Close(uint id, uint reason);

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private:
  QString connection_;
  QStringList capabilities_;
  bool registered_ = false;
  QString refusal_;
  mutable QMutex mutex_;  // calls may be handled on Qt D-Bus's own thread
  QList<Notification> shown_;
  QList<uint> closed_;
  uint nextId_ = 1;
};

}  // namespace testing_support
