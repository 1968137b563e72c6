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
// in Library so they survive a restart, and delivered to the application delegate's handler
// when the run loop's clock passes their fire date (so tests drive them with the manual clock).
// One instance per process; making a new one is what a restart does.
class LocalNotifications {
 public:
  using Handler = std::function<void(const LocalNotification&)>;

  static LocalNotifications& Instance();
  static void Install(std::unique_ptr<LocalNotifications> notifications);
  static std::unique_ptr<LocalNotifications> Production();
  static QString FilePath();

  // Reads what an earlier run left scheduled; notifications that fell due meanwhile are
  // delivered as soon as a handler is there.
  LocalNotifications();
  ~LocalNotifications();
  LocalNotifications(const LocalNotifications&) = delete;
  LocalNotifications& operator=(const LocalNotifications&) = delete;

  // Returns the identifier of the scheduled notification.
  QString Schedule(LocalNotification notification);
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

  QList<LocalNotification> pending_;  // kept in fire-date order, ties in schedule order
  int badge_ = 0;
  Handler handler_;
  Timer timer_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
