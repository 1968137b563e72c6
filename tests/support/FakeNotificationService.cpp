/*
 * Serves the notification interface as a virtual object on a named Qt D-Bus connection. The
 * constructor registers the object path and then the service name. handleMessage answers
 * GetCapabilities, Notify and CloseNotification, while Activate and Close emit the signals a
 * desktop service would send on its own. Notify and CloseNotification record into shown_ and
 * closed_ under mutex_, and Shown and Closed copy those lists out under the same lock, since calls
 * may be handled on another thread. Notify's hints are turned from their marshalled form into a
 * map, and the image-data hint is lifted out of it into a picture.
 */
#include "tests/support/FakeNotificationService.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusError>
#include <QMutexLocker>

namespace testing_support {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
constexpr uint kClosedByCall = 3;

// A nested a{sv} usually arrives still marshalled as a QDBusArgument and needs qdbus_cast; an
// already demarshalled value is taken as a plain map.
QVariantMap MapOf(const QVariant& value) {
  if (value.canConvert<QDBusArgument>()) return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
  return value.toMap();
}

// The "image-data" hint (iiibiiay) back into a picture.
QImage ImageOf(const QVariant& hint) {
  if (!hint.canConvert<QDBusArgument>()) return QImage();
  const QDBusArgument argument = hint.value<QDBusArgument>();
  int width = 0, height = 0, stride = 0, bitsPerSample = 0, channels = 0;
  bool alpha = false;
  QByteArray data;
  argument.beginStructure();
  argument >> width >> height >> stride >> alpha >> bitsPerSample >> channels >> data;
  argument.endStructure();
  // Only 8-bit samples in 4 channels with alpha are read; anything else, or data shorter than
  // stride * height (a 2x2 picture with stride 8 needs 16 bytes), gives a null image.
  if (bitsPerSample != 8 || channels != 4 || !alpha || data.size() < qint64(stride) * height) return QImage();
  // The QImage only wraps the bytes of `data`, which go away on return, so copy() takes a picture
  // of its own.
  return QImage(reinterpret_cast<const uchar*>(data.constData()), width, height, stride, QImage::Format_RGBA8888).copy();
}

}  // namespace

FakeNotificationService::FakeNotificationService(const QString& connectionName, QStringList capabilities)
    : connection_(connectionName), capabilities_(std::move(capabilities)) {
  QDBusConnection bus(connection_);
  // The && chain short-circuits: the name is asked for only once the object is in place, and
  // registered_ is true only when both steps worked.
  registered_ = bus.isConnected() && bus.registerVirtualObject(kPath, this, QDBusConnection::SingleNode) &&
                bus.registerService(kService);
}

FakeNotificationService::~FakeNotificationService() {
  QDBusConnection bus(connection_);
  if (!bus.isConnected()) return;
  // The name is given back only if still held (ReleaseName clears registered_), but the object
  // path is always unregistered while the connection is up.
  if (registered_) bus.unregisterService(kService);
  bus.unregisterObject(kPath);
}

void FakeNotificationService::ReleaseName() {
  if (registered_) QDBusConnection(connection_).unregisterService(kService);
  registered_ = false;
}

QList<FakeNotificationService::Notification> FakeNotificationService::Shown() const {
  QMutexLocker lock(&mutex_);
  return shown_;
}

QList<uint> FakeNotificationService::Closed() const {
  QMutexLocker lock(&mutex_);
  return closed_;
}

void FakeNotificationService::Activate(uint id, const QString& action) {
  QDBusConnection bus(connection_);
  // ActionInvoked goes first and NotificationClosed second, the order in which a client sees a
  // click and then the notification leaving.
  bus.send(QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("ActionInvoked")) << id << action);
  // As desktop services do: a clicked notification goes away.
  bus.send(QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("NotificationClosed")) << id << kDismissedByUser);
}

void FakeNotificationService::Close(uint id, uint reason) {
  QDBusConnection(connection_)
      .send(QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("NotificationClosed")) << id << reason);
}

QString FakeNotificationService::introspect(const QString&) const {
  return QStringLiteral(
      "<interface name=\"org.freedesktop.Notifications\">"
      "<method name=\"GetCapabilities\"><arg type=\"as\" direction=\"out\"/></method>"
      "<method name=\"Notify\"><arg type=\"s\" direction=\"in\"/><arg type=\"u\" direction=\"in\"/>"
      "<arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/>"
      "<arg type=\"as\" direction=\"in\"/><arg type=\"a{sv}\" direction=\"in\"/><arg type=\"i\" direction=\"in\"/>"
      "<arg type=\"u\" direction=\"out\"/></method>"
      "<method name=\"CloseNotification\"><arg type=\"u\" direction=\"in\"/></method>"
      "<signal name=\"ActionInvoked\"><arg type=\"u\"/><arg type=\"s\"/></signal>"
      "<signal name=\"NotificationClosed\"><arg type=\"u\"/><arg type=\"u\"/></signal>"
      "</interface>");
}

bool FakeNotificationService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  if (message.interface() != kInterface) return false;
  const QString member = message.member();
  const QList<QVariant> args = message.arguments();
  if (member == QLatin1String("GetCapabilities")) {
    connection.send(message.createReply(capabilities_));
    return true;
  }
  // A Notify call with any argument count other than 8 falls through to the UnknownMethod error
  // below. args[1] is never read: each call gets a fresh id from nextId_, starting at 1.
  if (member == QLatin1String("Notify") && args.size() == 8) {
    QMutexLocker lock(&mutex_);
    // A refused call records nothing and uses up no id.
    if (!refusal_.isEmpty()) {
      connection.send(message.createErrorReply(refusal_, QStringLiteral("refused by the test")));
      return true;
    }
    Notification n;
    n.id = nextId_++;
    n.appName = args[0].toString();
    n.appIcon = args[2].toString();
    n.summary = args[3].toString();
    n.body = args[4].toString();
    n.actions = args[5].toStringList();
    n.hints = MapOf(args[6]);
    // take() removes the hint, so `hints` keeps only the others, as documented in the header.
    n.image = ImageOf(n.hints.take(QStringLiteral("image-data")));
    n.expireTimeout = args[7].toInt();
    shown_.append(n);
    connection.send(message.createReply(QVariant::fromValue(n.id)));
    return true;
  }
  if (member == QLatin1String("CloseNotification") && args.size() == 1) {
    // The id is recorded even if it was never shown; the call is answered first, and then
    // NotificationClosed follows with reason 3.
    const uint id = args[0].toUInt();
    {
      QMutexLocker lock(&mutex_);
      closed_.append(id);
    }
    connection.send(message.createReply());
    connection.send(QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("NotificationClosed")) << id
                                                                                                     << kClosedByCall);
    return true;
  }
  // Returning true marks the message as handled. Only messages for another interface return false.
  connection.send(message.createErrorReply(QDBusError::UnknownMethod, member));
  return true;
}

}  // namespace testing_support
