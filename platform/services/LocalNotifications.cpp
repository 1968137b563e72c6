/*
 * Keeps scheduled notifications in a list ordered by fire date, saves it to a plist after each
 * change, and reloads it in the constructor. One run-loop timer is aimed at the earliest
 * notification that can be delivered. Schedule, Cancel and CancelAll edit the list and then call
 * Save and Rearm. When the timer fires, DeliverDue takes the due notifications off the list,
 * saves, rearms, and then either shows each one on the desktop or hands it to the handler. The
 * alive_ token guards the timer and the desktop callbacks.
 */
#include "platform/services/LocalNotifications.h"

#include <QUuid>
#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Values.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/ServiceSlot.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

// Long waits are split so that a far fire date never overflows a timer and a changed system
// clock is noticed within a day.
constexpr double kLongestWaitSeconds = 24 * 3600;

// The plist root holds the badge and a list of records, one record per notification with the
// fields below.
const QString kNotifications = QStringLiteral("Notifications");
const QString kBadge = QStringLiteral("IconBadgeNumber");
const QString kIdentifier = QStringLiteral("Identifier");
const QString kFireDate = QStringLiteral("FireDate");
const QString kAlertBody = QStringLiteral("AlertBody");
const QString kBadgeNumber = QStringLiteral("ApplicationIconBadgeNumber");
const QString kSoundName = QStringLiteral("SoundName");
const QString kUserInfo = QStringLiteral("UserInfo");

// The fire date is stored in UTC; FromRecord turns it back into local time.
QVariantMap ToRecord(const LocalNotification& n) {
  return {{kIdentifier, n.identifier},   {kFireDate, n.fireDate.toUTC()},
          {kAlertBody, n.alertBody},     {kBadgeNumber, n.applicationIconBadgeNumber},
          {kSoundName, n.soundName},     {kUserInfo, n.userInfo}};
}

LocalNotification FromRecord(const QVariantMap& record) {
  LocalNotification n;
  n.identifier = record.value(kIdentifier).toString();
  n.fireDate = record.value(kFireDate).toDateTime().toLocalTime();
  n.alertBody = record.value(kAlertBody).toString();
  n.applicationIconBadgeNumber = IntValue(record.value(kBadgeNumber));
  n.soundName = record.value(kSoundName).toString();
  n.userInfo = record.value(kUserInfo).toMap();
  return n;
}

}  // namespace

LocalNotifications& LocalNotifications::Instance() { return ServiceSlot<LocalNotifications>::Get(); }
void LocalNotifications::Install(std::unique_ptr<LocalNotifications> notifications) {
  ServiceSlot<LocalNotifications>::Install(std::move(notifications));
}
std::unique_ptr<LocalNotifications> LocalNotifications::Production() { return std::make_unique<LocalNotifications>(); }
QString LocalNotifications::FilePath() { return LibraryFolder() + QStringLiteral("/LocalNotifications.plist"); }

LocalNotifications::LocalNotifications() {
  Load();
  Rearm();
}

LocalNotifications::~LocalNotifications() { timer_.Cancel(); }

QString LocalNotifications::Schedule(LocalNotification notification) {
  // A fresh identifier is made every time, so any identifier the caller set is overwritten.
  notification.identifier = QUuid::createUuid().toString(QUuid::WithoutBraces);
  // upper_bound puts the new notification after every one with the same fire date, which keeps
  // ties in schedule order: with pending times 9:00, 10:00 and 10:00, a new 10:00 goes fourth.
  const auto later = std::upper_bound(pending_.begin(), pending_.end(), notification.fireDate,
                                      [](const QDateTime& date, const LocalNotification& n) { return date < n.fireDate; });
  pending_.insert(later, notification);
  Save();
  Rearm();
  return notification.identifier;
}

void LocalNotifications::Cancel(const QString& identifier) {
  // The desktop copy is withdrawn even when nothing pending matches, because a delivered
  // notification is no longer in the list; this happens only when a desktop service already
  // exists.
  if (auto* desktop = DesktopNotifications::Existing()) desktop->Withdraw(identifier);
  const auto removed = pending_.removeIf([&](const LocalNotification& n) { return n.identifier == identifier; });
  // Nothing matched, so the stored list and the timer stay as they are.
  if (removed == 0) return;
  Save();
  Rearm();
}

void LocalNotifications::CancelAll() {
  if (auto* desktop = DesktopNotifications::Existing()) desktop->WithdrawAll();
  // Nothing scheduled (a first start clears them all): the list kept is already the empty one.
  if (pending_.isEmpty()) return;
  pending_.clear();
  Save();
  Rearm();
}

QList<LocalNotification> LocalNotifications::Pending() const { return pending_; }

void LocalNotifications::SetIconBadgeNumber(int number) {
  // An unchanged badge skips the write.
  if (number == badge_) return;
  badge_ = number;
  Save();
}

void LocalNotifications::SetDeliveryHandler(Handler handler) {
  // handlerSince_ is set only when a handler arrives where there was none, so replacing one
  // handler with another does not move the line between missed and fresh notifications.
  if (!handler_ && handler) handlerSince_ = Clock::Now();
  handler_ = std::move(handler);
  // Rearming lets notifications that waited for a handler fire at once.
  Rearm();
}

void LocalNotifications::Load() {
  // The citizen's reminders: a list that cannot be read is set aside, not saved over.
  const KeptPlist stored = ReadKeptPlist(FilePath(), QMetaType::QVariantMap);
  // If there is no readable list, the instance starts empty with badge zero.
  if (!stored.value) return;
  const QVariantMap root = stored.value->toMap();
  badge_ = IntValue(root.value(kBadge));
  for (const QVariant& record : root.value(kNotifications).toList()) {
    LocalNotification n = FromRecord(record.toMap());
    // Records without an identifier or a valid fire date are dropped.
    if (n.identifier.isEmpty() || !n.fireDate.isValid()) continue;
    pending_.append(n);
  }
  // Restores fire-date order whatever order the file holds, keeping the stored order among ties.
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const LocalNotification& a, const LocalNotification& b) { return a.fireDate < b.fireDate; });
}

void LocalNotifications::Save() const {
  QVariantList records;
  for (const LocalNotification& n : pending_) records.append(ToRecord(n));
  // A failed write is only logged; the in-memory list is unchanged, and the next change writes
  // again.
  if (!WritePlist(FilePath(), QVariantMap{{kNotifications, records}, {kBadge, badge_}})) {
    Log(QStringLiteral("local notifications could not be saved to %1").arg(FilePath()));
  }
}

void LocalNotifications::Rearm() {
  // Each Rearm cancels the previous timer, so at most one is pending.
  timer_.Cancel();
  if (pending_.isEmpty()) return;
  const QDateTime now = Clock::Now();
  // Without a handler, due notifications wait for SetDeliveryHandler; only future ones need a timer.
  const LocalNotification* next = nullptr;
  for (const LocalNotification& n : pending_) {
    // With a handler, the earliest notification is the target even if it is already due. Without
    // one, due notifications are skipped and the first future one is armed.
    if (handler_ || n.fireDate > now) {
      next = &n;
      break;
    }
  }
  if (!next) return;
  // An overdue fire date gives a wait of 0. A fire date three days ahead gives 259200 s, which is
  // capped at 86400, so DeliverDue runs after a day, finds nothing due and rearms.
  const double wait = std::max<qint64>(0, now.msecsTo(next->fireDate)) / 1000.0;
  timer_ = RunLoop::After(std::min(wait, kLongestWaitSeconds), alive_, [this] { DeliverDue(); });
}

void LocalNotifications::DeliverDue() {
  if (!handler_) {
    // With no handler nothing is taken off the list; Rearm only covers future fire dates.
    Rearm();
    return;
  }
  const QDateTime now = Clock::Now();
  QList<LocalNotification> due;
  while (!pending_.isEmpty() && pending_.first().fireDate <= now) due.append(pending_.takeFirst());
  // They are removed and saved before any delivery, so a delivered notification is not delivered
  // again after a restart.
  if (!due.isEmpty()) Save();
  Rearm();
  // Whether the window is in front is read once for the whole batch.
  const Window* window = Window::KeyWindow();
  const bool inFront = window && window->IsInFront();
  // The handler may schedule, cancel or even replace this instance.
  const std::weak_ptr<int> alive = alive_;
  for (const LocalNotification& n : due) {
    // One missed while the app was closed shows while it is fresh; one due now shows unless the
    // app is in front.
    const bool missed = n.fireDate <= handlerSince_;
    // With kMissedShownSeconds at 3600, one missed 30 minutes ago is shown, while one missed two
    // hours ago goes straight to the handler.
    const bool show = missed ? n.fireDate.secsTo(now) < kMissedShownSeconds : !inFront;
    if (show) Present(n);
    else HandToApp(n);
    if (alive.expired()) return;
  }
}

void LocalNotifications::Present(const LocalNotification& notification) {
  // Only a positive badge number changes the icon badge.
  if (notification.applicationIconBadgeNumber > 0) SetIconBadgeNumber(notification.applicationIconBadgeNumber);
  // Both outcomes end in HandToApp: opening the notification first brings the key window forward,
  // and a failure to show is logged and then handed over.
  DesktopNotifications::Instance().Show(
      notification.identifier, notification.alertBody, notification.soundName,
      {alive_,
       [this, notification] {
         if (Window* window = Window::KeyWindow()) window->BringToFront();
         HandToApp(notification);
       },
       [this, notification](const QString& why) {
         Log(QStringLiteral("local notification %1 not shown on the desktop (%2); handed to the app")
                 .arg(notification.identifier, why));
         HandToApp(notification);
       }});
}

void LocalNotifications::HandToApp(const LocalNotification& notification) {
  // A copy: the handler may set another handler while it runs.
  const Handler handler = handler_;
  if (handler) handler(notification);
}

}  // namespace platform
