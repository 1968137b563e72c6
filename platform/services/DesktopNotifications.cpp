/*
 * Speaks the freedesktop notification protocol over a named Qt D-Bus connection. A Show waits in
 * waiting_ until GetCapabilities has answered once. SendNotify then sends Notify and holds the
 * request in sending_ by key until the reply brings an id. From there it moves to shown_, keyed by
 * the answering bus name and that id. The incoming signals remove shown_ entries, and Withdraw and
 * WithdrawAll reach all three stores. Each asynchronous call goes through Watch, which keeps the
 * in-flight counts.
 */
#include "platform/services/DesktopNotifications.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <algorithm>

#include "platform/services/ServiceSlot.h"

namespace platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");
constexpr int kIconPixels = 64;
constexpr int kServerDecidesTimeout = -1;
constexpr uint kExpired = 1;  // NotificationClosed's reason
// The sound themes' name for the sound of a new message: what desktops play for a notification.
const QString kDefaultSoundName = QStringLiteral("message-new-instant");

// The sum of every instance's inFlight_, read by CallsInFlight; each destructor takes its own
// share back out.
int g_callsInFlight = 0;

// The "image-data" hint: raw RGBA rows, as the notification protocol defines them (iiibiiay).
struct IconPixels {
  int width = 0;
  int height = 0;
  int rowStride = 0;
  bool hasAlpha = true;
  // These defaults describe the Format_RGBA8888 image AppIcon builds; AppIcon sets only the size,
  // rowStride and data.
  int bitsPerSample = 8;
  int channels = 4;
  QByteArray data;
};

QDBusArgument& operator<<(QDBusArgument& argument, const IconPixels& icon) {
  argument.beginStructure();
  argument << icon.width << icon.height << icon.rowStride << icon.hasAlpha << icon.bitsPerSample << icon.channels
           << icon.data;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, IconPixels& icon) {
  argument.beginStructure();
  argument >> icon.width >> icon.height >> icon.rowStride >> icon.hasAlpha >> icon.bitsPerSample >> icon.channels >>
      icon.data;
  argument.endStructure();
  return argument;
}

// Renders the window icon at up to 64x64 as RGBA8888, with the size and row stride taken from the
// image itself; a missing icon or a failed conversion leaves the hint out.
std::optional<IconPixels> AppIcon() {
  const QIcon icon = QGuiApplication::windowIcon();
  if (icon.isNull()) return std::nullopt;
  const QImage image = icon.pixmap(QSize(kIconPixels, kIconPixels)).toImage().convertToFormat(QImage::Format_RGBA8888);
  if (image.isNull()) return std::nullopt;
  IconPixels pixels;
  pixels.width = image.width();
  pixels.height = image.height();
  pixels.rowStride = static_cast<int>(image.bytesPerLine());
  pixels.data = QByteArray(reinterpret_cast<const char*>(image.constBits()), static_cast<int>(image.sizeInBytes()));
  return pixels;
}

// Servers that take markup would read "&" or "<" in a station's name as markup.
QString EscapeMarkup(QString text) {
  // The ampersand is replaced first so the ampersands of the entities added after it are not
  // escaped again: "a<b & c" becomes "a&lt;b &amp; c".
  return text.replace(QLatin1Char('&'), QLatin1String("&amp;"))
      .replace(QLatin1Char('<'), QLatin1String("&lt;"))
      .replace(QLatin1Char('>'), QLatin1String("&gt;"));
}

// The phone's sound names as the notification protocol's hints.
void AddSoundHints(const QString& soundName, QVariantMap& hints) {
  // Empty asks the server for silence, "default" maps to kDefaultSoundName, and any other name is
  // passed through as the sound-name hint.
  if (soundName.isEmpty()) {
    hints.insert(QStringLiteral("suppress-sound"), true);
  } else {
    hints.insert(QStringLiteral("sound-name"), soundName == QLatin1String("default") ? kDefaultSoundName : soundName);
  }
}

QString ErrorText(const QDBusPendingCall& call) {
  const QDBusError error = call.error();
  return error.name() + QStringLiteral(": ") + error.message();
}

}  // namespace

DesktopNotifications& DesktopNotifications::Instance() { return ServiceSlot<DesktopNotifications>::Get(); }
void DesktopNotifications::Install(std::unique_ptr<DesktopNotifications> notifications) {
  ServiceSlot<DesktopNotifications>::Install(std::move(notifications));
}
DesktopNotifications* DesktopNotifications::Existing() { return ServiceSlot<DesktopNotifications>::Existing(); }
std::unique_ptr<DesktopNotifications> DesktopNotifications::Production() {
  return std::make_unique<DesktopNotifications>(QDBusConnection::sessionBus().name());
}
int DesktopNotifications::CallsInFlight() { return g_callsInFlight; }

DesktopNotifications::DesktopNotifications(const QString& connectionName) : connection_(connectionName) {
  // Registers IconPixels' D-Bus marshalling once per process, before any instance can put one in a
  // hint's QVariant.
  static const bool registered = [] {
    qDBusRegisterMetaType<IconPixels>();
    return true;
  }();
  Q_UNUSED(registered);
  QDBusConnection bus(connection_);
  connected_ = bus.isConnected();
  if (!connected_) return;
  // Heard from every sender: each notification then counts only what the connection that showed
  // it says (not any client on the bus, nor a later owner of the service's name).
  bus.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
              SLOT(ActionInvoked(uint, QString, QDBusMessage)));
  bus.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
              SLOT(NotificationClosed(uint, uint, QDBusMessage)));
}

DesktopNotifications::~DesktopNotifications() {
  // The watchers are children of this object and die with it without emitting finished, so their
  // pending counts are removed from the global here.
  g_callsInFlight -= inFlight_;
  if (!connected_) return;
  QDBusConnection bus(connection_);
  bus.disconnect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                 SLOT(ActionInvoked(uint, QString, QDBusMessage)));
  bus.disconnect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                 SLOT(NotificationClosed(uint, uint, QDBusMessage)));
}

void DesktopNotifications::Show(const QString& key, const QString& body, const QString& soundName,
                                Callbacks callbacks) {
  Request request{key, body, soundName, std::move(callbacks)};
  if (!connected_) {
    Fail(request, QStringLiteral("no session bus"));
    return;
  }
  if (capabilities_) {
    SendNotify(std::move(request));
    return;
  }
  // Until the first capabilities answer arrives, requests queue in order and are all sent when it
  // does.
  waiting_.append(std::move(request));
  AskCapabilities();
}

void DesktopNotifications::Withdraw(const QString& key) {
  // A waiting request is simply dropped, and one being sent is only marked so that its reply
  // closes it; only the first shown notification with this key is closed.
  waiting_.removeIf([&](const Request& r) { return r.key == key; });
  if (auto sending = sending_.find(key); sending != sending_.end()) sending->withdrawn = true;
  for (auto shown = shown_.begin(); shown != shown_.end(); ++shown) {
    if (shown->key != key) continue;
    const ShownId id = shown.key();
    shown_.erase(shown);
    Close(id);
    return;
  }
}

void DesktopNotifications::WithdrawAll() {
  waiting_.clear();
  for (Request& r : sending_) r.withdrawn = true;
  // The ids are copied before clearing so Close runs over a fixed list.
  const QList<ShownId> ids = shown_.keys();
  shown_.clear();
  for (const ShownId& id : ids) Close(id);
}

bool DesktopNotifications::IsShown(const QString& key) const {
  return std::any_of(shown_.begin(), shown_.end(), [&](const Request& r) { return r.key == key; });
}

void DesktopNotifications::AskCapabilities() {
  if (askingCapabilities_) return;
  askingCapabilities_ = true;
  const QDBusMessage ask = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
  Watch(QDBusConnection(connection_).asyncCall(ask), [this](const QDBusPendingCall& call) {
    // The flag is lowered and waiting_ emptied before any callback runs. A Show made from inside
    // failed therefore queues afresh and starts a new ask instead of joining this finished batch.
    askingCapabilities_ = false;
    QList<Request> waiting = std::move(waiting_);
    waiting_.clear();
    const QDBusPendingReply<QStringList> reply(call);
    if (reply.isError()) {
      // Asked again with the next notification: a service may have come up by then.
      for (const Request& r : waiting) Fail(r, ErrorText(call));
      return;
    }
    // On success the list is kept and never asked for again by this instance.
    capabilities_ = reply.value();
    for (Request& r : waiting) SendNotify(std::move(r));
  });
}

void DesktopNotifications::SendNotify(Request request) {
  // Only servers that list body-markup get the escaped text; others show the body as written.
  const QString body = capabilities_->contains(QStringLiteral("body-markup")) ? EscapeMarkup(request.body) : request.body;
  QVariantMap hints;
  if (const auto icon = AppIcon()) hints.insert(QStringLiteral("image-data"), QVariant::fromValue(*icon));
  AddSoundHints(request.soundName, hints);
  QDBusMessage notify = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  const QString appName = QGuiApplication::applicationDisplayName();
  // Arguments follow Notify's order: app name, replaces id 0 for a new notification, no icon name
  // (the image-data hint carries it), the app name again as summary, body, one action pair of id
  // and label, hints and timeout.
  notify << appName << uint(0) << QString() << appName << body
         << QStringList{kDefaultAction, QStringLiteral("打开")} << hints << kServerDecidesTimeout;
  const QString key = request.key;
  sending_.insert(key, std::move(request));
  Watch(QDBusConnection(connection_).asyncCall(notify), [this, key](const QDBusPendingCall& call) {
    const Request sent = sending_.take(key);
    const QDBusPendingReply<uint> reply(call);
    if (reply.isError()) {
      if (!sent.withdrawn) Fail(sent, ErrorText(call));
      return;
    }
    // The reply's sender is the unique name of the connection that created the notification, which
    // later signals and Close are matched against.
    const ShownId id{call.reply().service(), reply.value()};
    // Withdrawn while on its way, it still reached the desktop, so it is closed at once and no
    // callback runs.
    if (sent.withdrawn) {
      Close(id);
      return;
    }
    shown_.insert(id, sent);
  });
}

void DesktopNotifications::Close(const ShownId& shown) {
  // To the connection that showed it: a restarted service's same number is another notification.
  const QDBusMessage close = QDBusMessage::createMethodCall(shown.first, kPath, kInterface,
                                                            QStringLiteral("CloseNotification"))
                             << shown.second;
  // A notification that is gone already answers with an error; there is nothing left to do.
  Watch(QDBusConnection(connection_).asyncCall(close), [](const QDBusPendingCall&) {});
}

void DesktopNotifications::Fail(const Request& request, const QString& why) {
  // Runs failed only when one was given and the guard still reports Alive.
  if (request.callbacks.failed && request.callbacks.guard.Alive()) request.callbacks.failed(why);
}

void DesktopNotifications::Watch(const QDBusPendingCall& call, std::function<void(const QDBusPendingCall&)> answered) {
  ++inFlight_;
  ++g_callsInFlight;
  // Parented to this so it is destroyed with the instance; deleteLater frees it once answered.
  auto* watcher = new QDBusPendingCallWatcher(call, this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, answered = std::move(answered)](QDBusPendingCallWatcher* finished) {
            --inFlight_;
            --g_callsInFlight;
            finished->deleteLater();
            answered(*finished);
          });
}

void DesktopNotifications::ActionInvoked(uint id, const QString& action, const QDBusMessage& signal) {
  if (action != kDefaultAction) return;
  const auto shown = shown_.find({signal.service(), id});
  if (shown == shown_.end()) return;
  // Copied and erased before the callback, so activated runs at most once, and a Withdraw or Show
  // from inside it sees the map without this entry.
  const Request opened = *shown;
  shown_.erase(shown);
  if (opened.callbacks.activated && opened.callbacks.guard.Alive()) opened.callbacks.activated();
}

void DesktopNotifications::NotificationClosed(uint id, uint reason, const QDBusMessage& signal) {
  // Services keep expired ones where the citizen can still open them (a tray, a history).
  if (reason != kExpired) shown_.remove({signal.service(), id});
}

}  // namespace platform
