#include "sim/OfficeService.h"

#include <QAbstractHttpServer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QPointer>

#include "platform/core/RunLoop.h"
#include "platform/core/Values.h"

namespace platform {

namespace {

int g_parked = 0;

// Counts an answer held back by a delay for as long as its timer may still run it.
struct ParkToken {
  ParkToken() { ++g_parked; }
  ~ParkToken() { --g_parked; }
  ParkToken(const ParkToken&) = delete;
  ParkToken& operator=(const ParkToken&) = delete;
};

QByteArray MethodName(QHttpServerRequest::Method method) {
  switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Connect: return "CONNECT";
    case QHttpServerRequest::Method::Trace: return "TRACE";
    default: return "UNKNOWN";
  }
}

QByteArray HeaderValue(const HeaderPairs& headers, const QByteArray& name) {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

QString Normalise(const QString& path) { return path.toLower(); }

// Bytes of the request being read on a socket, counted before Qt's parser takes them.
constexpr char kUnansweredBytes[] = "voUnansweredBytes";
// Room for a request's head beside its body.
constexpr qint64 kMaxHeadBytes = 64 * 1024;

void Refuse(QTcpSocket* socket) {
  socket->write("HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  socket->flush();
  socket->abort();
}

// Refuses a request whose body is over the limit before Qt has read it: its own handler is
// connected first, so it sees each request's head while it is still unread (a declared length
// over the limit), and every byte before Qt's parser keeps it (a body without a length, such as a
// chunked one, is refused as soon as it passes the limit).
class BoundedTcpServer : public QTcpServer {
 public:
  using QTcpServer::QTcpServer;

 protected:
  void incomingConnection(qintptr descriptor) override {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
      delete socket;
      return;
    }
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { RefuseOversize(socket); });
    addPendingConnection(socket);
  }

 private:
  static void RefuseOversize(QTcpSocket* socket) {
    const qint64 unanswered = socket->property(kUnansweredBytes).toLongLong() + socket->bytesAvailable();
    if (unanswered > OfficeService::kMaxBodyBytes + kMaxHeadBytes) {
      Refuse(socket);
      return;
    }
    socket->setProperty(kUnansweredBytes, unanswered);
    const QByteArray head = socket->peek(16 * 1024);
    const qsizetype end = head.indexOf("\r\n\r\n");
    const qsizetype firstLine = head.indexOf("\r\n");
    // Only the head of a new request is read; the middle of a body is left alone.
    if (end < 0 || firstLine < 0 || !head.left(firstLine).contains(" HTTP/1.")) return;
    for (const QByteArray& line : head.left(end).split('\n')) {
      const int colon = line.indexOf(':');
      if (colon <= 0 || line.left(colon).trimmed().toLower() != "content-length") continue;
      bool ok = false;
      const qint64 length = line.mid(colon + 1).trimmed().toLongLong(&ok);
      if (!ok || length > OfficeService::kMaxBodyBytes) Refuse(socket);
      return;
    }
  }
};

}  // namespace

// ---- Multipart

std::vector<MultipartPart> OfficeService::ParseMultipart(const QByteArray& contentType, const QByteArray& body) {
  std::vector<MultipartPart> parts;
  const int at = contentType.indexOf("boundary=");
  if (at < 0) return parts;
  QByteArray boundary = contentType.mid(at + 9);
  if (const int semi = boundary.indexOf(';'); semi >= 0) boundary.truncate(semi);
  boundary = boundary.trimmed();
  if (boundary.startsWith('"') && boundary.endsWith('"')) boundary = boundary.mid(1, boundary.size() - 2);
  if (boundary.isEmpty()) return parts;
  const QByteArray delimiter = "--" + boundary;
  const QByteArrayView whole(body);

  // Each search looks only inside the current part (up to the next delimiter), so every byte
  // is looked at a bounded number of times however many (empty) parts there are.
  qsizetype pos = body.indexOf(delimiter);
  while (pos >= 0) {
    pos += delimiter.size();
    if (whole.sliced(pos).startsWith("--")) break;
    if (whole.sliced(pos).startsWith("\r\n")) pos += 2;
    const qsizetype next = body.indexOf(delimiter, pos);
    if (next < 0) break;
    const QByteArrayView section = whole.sliced(pos, next - pos);
    const qsizetype headerEnd = section.indexOf(QByteArrayView("\r\n\r\n"));
    if (headerEnd < 0) {
      pos = next;
      continue;
    }
    MultipartPart part;
    for (const QByteArray& line : section.first(headerEnd).toByteArray().split('\n')) {
      const QByteArray trimmed = line.trimmed();
      const int colon = trimmed.indexOf(':');
      if (colon <= 0) continue;
      part.headers.append({trimmed.left(colon).trimmed(), trimmed.mid(colon + 1).trimmed()});
    }
    const QByteArray disposition = HeaderValue(part.headers, "Content-Disposition");
    for (const QByteArray& item : disposition.split(';')) {
      const QByteArray t = item.trimmed();
      auto unquote = [](QByteArray v) {
        if (v.startsWith('"') && v.endsWith('"') && v.size() >= 2) v = v.mid(1, v.size() - 2);
        return v;
      };
      if (t.startsWith("name=")) part.name = unquote(t.mid(5));
      if (t.startsWith("filename=")) part.fileName = unquote(t.mid(9));
    }
    part.contentType = HeaderValue(part.headers, "Content-Type");
    QByteArrayView content = section.sliced(headerEnd + 4);
    if (content.endsWith("\r\n")) content.chop(2);
    part.body = content.toByteArray();
    parts.push_back(std::move(part));
    pos = next;
  }
  return parts;
}

// ---- SimRequest

QString SimRequest::Query(const QString& key) const {
  for (const auto& [k, v] : query) {
    if (k == key) return v;
  }
  return {};
}

bool SimRequest::HasQuery(const QString& key) const {
  for (const auto& pair : query) {
    if (pair.first == key) return true;
  }
  return false;
}

QByteArray SimRequest::Header(const QByteArray& name) const { return HeaderValue(headers, name); }

QVariantMap SimRequest::JsonBody() const { return ParseJson(body).toMap(); }

QList<QPair<QString, QString>> SimRequest::FormPairs() const {
  QList<QPair<QString, QString>> pairs;
  for (const QByteArray& item : body.split('&')) {
    if (item.isEmpty()) continue;
    const int eq = item.indexOf('=');
    const QByteArray key = eq < 0 ? item : item.left(eq);
    const QByteArray value = eq < 0 ? QByteArray() : item.mid(eq + 1);
    pairs.append({QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                  QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
  }
  return pairs;
}

QString SimRequest::Form(const QString& key) const {
  for (const auto& [k, v] : FormPairs()) {
    if (k == key) return v;
  }
  return {};
}

const MultipartPart* SimRequest::Part(const QByteArray& name) const {
  for (const MultipartPart& part : parts) {
    if (part.name == name) return &part;
  }
  return nullptr;
}

// ---- SimResponse

SimResponse SimResponse::Json(const QVariant& value, int status) {
  SimResponse r;
  r.status = status;
  r.headers = {{"Content-Type", "application/json; charset=utf-8"}};
  r.body = ToJson(value);
  return r;
}

SimResponse SimResponse::Text(const QByteArray& text, int status, const QByteArray& contentType) {
  SimResponse r;
  r.status = status;
  r.headers = {{"Content-Type", contentType}};
  r.body = text;
  return r;
}

SimResponse SimResponse::Dropped() {
  SimResponse r;
  r.drop = true;
  return r;
}

SimResponse SimResponse::Endless() {
  SimResponse r;
  r.headers = {{"Content-Type", "application/json; charset=utf-8"}};
  r.endless = true;
  return r;
}

// ---- Server

class OfficeService::Server : public QAbstractHttpServer {
 public:
  explicit Server(OfficeService* owner) : owner_(owner) {}

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
    // The request is whole: the next one on the socket counts from nothing.
    socket->setProperty(kUnansweredBytes, 0);
    SimRequest logged;
    logged.method = MethodName(request.method());
    const QUrl url = request.url();
    logged.path = url.path(QUrl::FullyDecoded);
    logged.rawPath = url.path(QUrl::FullyEncoded).toUtf8();
    logged.rawQuery = url.query(QUrl::FullyEncoded).toUtf8();
    // Split by hand: QUrlQuery would hide the difference between "%2B" and "+".
    for (const QByteArray& item : logged.rawQuery.split('&')) {
      if (item.isEmpty()) continue;
      const int eq = item.indexOf('=');
      const QByteArray key = eq < 0 ? item : item.left(eq);
      const QByteArray value = eq < 0 ? QByteArray() : item.mid(eq + 1);
      logged.query.append({QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                           QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
    }
    logged.headers = request.headers();
    // A body over the limit is refused and not kept (Qt has read it by now; longer ones are
    // refused earlier, see BoundedTcpServer).
    if (request.body().size() > kMaxBodyBytes) {
      makeResponder(request, socket).write(QHttpServerResponder::StatusCode::PayloadTooLarge);
      return true;
    }
    logged.body = request.body();
    const QByteArray contentType = logged.Header("Content-Type");
    if (contentType.startsWith("multipart/")) logged.parts = ParseMultipart(contentType, logged.body);
    owner_->Keep(logged);

    const SimResponse response = owner_->Answer(logged);
    if (response.drop) {
      socket->abort();
      return true;
    }
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    QPointer<QTcpSocket> alive(socket);
    auto write = [responder, response, alive] {
      responder->writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(response.status));
      bool hasType = false;
      for (const auto& [key, value] : response.headers) {
        hasType = hasType || key.compare("Content-Type", Qt::CaseInsensitive) == 0;
        responder->writeHeader(key, value);
      }
      if (!hasType && !response.body.isEmpty()) responder->writeHeader("Content-Type", "application/octet-stream");
      if (response.endless) {
        responder->writeHeader("Transfer-Encoding", "chunked");
        responder->writeBody(QByteArray());
        Flood(alive);
        return;
      }
      responder->writeHeader("Content-Length", QByteArray::number(response.body.size()));
      if (response.trickleSeconds > 0) {
        Trickle(responder, alive, response.body, 0, response.trickleSeconds,
                std::make_shared<std::unique_ptr<ParkToken>>());
      } else {
        responder->writeBody(response.body);
      }
    };
    if (response.delaySeconds > 0) {
      QPointer<QTcpSocket> guard(socket);
      auto token = std::make_shared<ParkToken>();
      RunLoop::After(response.delaySeconds, Guard(), [write, guard, token] {
        if (guard) write();
      });
    } else {
      write();
    }
    return true;
  }

  // One byte now and the rest later, while the client stays connected. After each byte the
  // answer counts as on the wire for a moment of real time, so the client reads it before
  // virtual time moves on to the next one.
  using ParkSlot = std::shared_ptr<std::unique_ptr<ParkToken>>;
  static void Trickle(std::shared_ptr<QHttpServerResponder> responder, QPointer<QTcpSocket> alive, QByteArray body,
                      qsizetype at, double seconds, ParkSlot parked) {
    if (!alive || at >= body.size()) return;
    responder->writeBody(body.mid(at, 1));
    alive->flush();
    parked->reset();
    QTimer::singleShot(50, alive.data(), [parked] { *parked = std::make_unique<ParkToken>(); });
    RunLoop::After(seconds, Guard(), [=] { Trickle(responder, alive, body, at + 1, seconds, parked); });
  }

  // Chunks while the client reads them, a little ahead of it, until it goes away.
  static void Flood(QPointer<QTcpSocket> alive) {
    if (!alive) return;
    static const QByteArray chunk = "100000\r\n" + QByteArray(0x100000, '[') + "\r\n";
    auto more = [alive] {
      while (alive && alive->state() == QAbstractSocket::ConnectedState && alive->bytesToWrite() < 4 * chunk.size())
        alive->write(chunk);
    };
    QObject::connect(alive.data(), &QTcpSocket::bytesWritten, alive.data(), more);
    more();
  }

  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override {
    socket->setProperty(kUnansweredBytes, 0);
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
  }

 private:
  OfficeService* owner_;
};

// ---- OfficeService

OfficeService::OfficeService(QString dataDir)
    : dataDir_(dataDir.isEmpty() ? QStringLiteral(VO_SIM_DATA_DIR) : std::move(dataDir)),
      server_(std::make_unique<Server>(this)) {
  InstallDefaultRoutes(*this);
}

OfficeService::~OfficeService() = default;

quint16 OfficeService::Listen(quint16 port) {
  auto* tcp = new BoundedTcpServer(server_.get());
  if (!tcp->listen(QHostAddress::LocalHost, port)) {
    delete tcp;
    return port_ = 0;
  }
  server_->bind(tcp);
  port_ = tcp->serverPort();
  return port_;
}

QString OfficeService::BaseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

void OfficeService::Route(const QString& path, SimHandler handler) { routes_[Normalise(path)] = std::move(handler); }

void OfficeService::Override(const QString& path, SimHandler handler) {
  overrides_[Normalise(path)] = std::move(handler);
}

void OfficeService::Override(const QString& path, const SimResponse& response) {
  Override(path, [response](const SimRequest&) { return response; });
}

void OfficeService::ClearOverride(const QString& path) { overrides_.erase(Normalise(path)); }

void OfficeService::ClearOverrides() { overrides_.clear(); }

std::vector<SimRequest> OfficeService::RequestsTo(const QString& path) const {
  std::vector<SimRequest> found;
  const QString wanted = Normalise(path);
  for (const SimRequest& r : log_) {
    if (Normalise(r.path) == wanted) found.push_back(r);
  }
  return found;
}

QVariant OfficeService::LoadData(const QString& fileName) const {
  // Read and parsed once per process: every in-process stand-in of a test run seeds from the
  // same files. A file that changed since is read again.
  struct Parsed {
    QDateTime modified;
    qint64 size = -1;
    QVariant value;
  };
  static QMutex mutex;
  static QHash<QString, Parsed> parsed;
  const QString path = dataDir_ + QLatin1Char('/') + fileName;
  const QFileInfo info(path);
  if (!info.isFile()) return QVariant();
  QMutexLocker lock(&mutex);
  Parsed& entry = parsed[path];
  if (entry.size != info.size() || entry.modified != info.lastModified()) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QVariant();
    entry = Parsed{info.lastModified(), info.size(), ParseJson(file.readAll())};
  }
  return entry.value;
}

int OfficeService::ParkedCount() { return g_parked; }

void OfficeService::Keep(const SimRequest& request) {
  if (log_.size() >= kLogLimit) log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(log_.size() - kLogLimit + 1));
  log_.push_back(request);
}

std::optional<SimHandler> OfficeService::Find(const std::map<QString, SimHandler>& table, const QString& path) const {
  const QString key = Normalise(path);
  if (auto it = table.find(key); it != table.end()) return it->second;
  // Longest "/*" prefix route below which the path lies.
  std::optional<SimHandler> best;
  qsizetype bestLength = -1;
  for (const auto& [pattern, handler] : table) {
    if (!pattern.endsWith(QLatin1String("/*"))) continue;
    const QString prefix = pattern.left(pattern.size() - 1);  // keeps the "/"
    if (key.startsWith(prefix) && prefix.size() > bestLength) {
      best = handler;
      bestLength = prefix.size();
    }
  }
  return best;
}

SimResponse OfficeService::Answer(const SimRequest& request) {
  if (auto handler = Find(overrides_, request.path)) return (*handler)(request);
  if (auto handler = Find(routes_, request.path)) return (*handler)(request);
  return SimResponse::Text("Not Found", 404);
}

}  // namespace platform
