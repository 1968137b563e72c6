#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "platform/core/RunLoop.h"

namespace platform {

struct LocalNotification {
  QString identifier;  // given by Schedule
  QDateTime fireDate;
  QString alertBody;
  int applicationIconBadgeNumber = 0;
  QString soundName;  // "default" for the system's sound, empty for none
  QVariantMap userInfo;
};

// The app's local notifications: scheduled with a fire date, kept in "LocalNotifications.plist"
// in Library so they survive a restart, and due when the run loop's clock passes their fire date
// (so tests drive them with the manual clock). As the phone system does it: a due notification
// goes to the application delegate's handler while the app's window is in front; otherwise the
// desktop's notification service shows it (DesktopNotifications), and opening it there brings
// the window forward and then hands it to the handler. Without a service it goes to the handler.
// One instance per process; making a new one is what a restart does.
class LocalNotifications {
 public:
  using Handler = std::function<void(const LocalNotification&)>;
  static constexpr int kMissedShownSeconds = 3600;

  static LocalNotifications& Instance();
  static void Install(std::unique_ptr<LocalNotifications> notifications);
  static std::unique_ptr<LocalNotifications> Production();
  static QString FilePath();

  // Reads what an earlier run left scheduled. Notifications that fell due while no handler was
  // there (the app was not running) are shown on the desktop once a handler is set, when less
  // than kMissedShownSeconds late; later ones go to the handler.
  LocalNotifications();
  ~LocalNotifications();
  LocalNotifications(const LocalNotifications&) = delete;
  LocalNotifications& operator=(const LocalNotifications&) = delete;

  // Returns the identifier of the scheduled notification.
  QString Schedule(LocalNotification notification);
  // Also take a shown one off the desktop.
  void Cancel(const QString& identifier);
  void CancelAll();
  // Scheduled and not yet delivered, earliest first.
  QList<LocalNotification> Pending() const;

  int IconBadgeNumber() const { return badge_; }
  void SetIconBadgeNumber(int number);

  // Due notifications wait while no handler is set.
  void SetDeliveryHandler(Handler handler);

 private:
  void Load();
  void Save() const;
  void Rearm();
  void DeliverDue();
  // Shows it as the system would for an app that is not in front.
  void Present(const LocalNotification& notification);
  void HandToApp(const LocalNotification& notification);

  QList<LocalNotification> pending_;  // kept in fire-date order, ties in schedule order
  int badge_ = 0;
  Handler handler_;
  QDateTime handlerSince_;  // what fell due before then was missed while the app was down
  Timer timer_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
