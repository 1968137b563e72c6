#include "platform/net/UrlConnection.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <QHostAddress>

#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"

namespace platform {

namespace {

int g_inFlight = 0;
quint64 g_progress = 0;

QNetworkAccessManager& Manager() {
  // One manager for the process; no cookie jar and no cache are installed.
  static QNetworkAccessManager* manager = [] {
    auto* m = new QNetworkAccessManager();
    m->setCookieJar(nullptr);
    // Redirects are followed here, not by Qt: Qt drops the body of a 3xx answer that carries no
    // Location, and such an answer is a reply the caller must see.
    m->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m->setAutoDeleteReplies(false);
    return m;
  }();
  return *manager;
}

int MapNetworkError(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::ConnectionRefusedError: return -1004;
    case QNetworkReply::HostNotFoundError: return -1003;
    case QNetworkReply::RemoteHostClosedError: return -1005;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: return -1001;
    case QNetworkReply::TooManyRedirectsError: return -1007;
    default: return -1;
  }
}

Error MakeError(int code, const char* description) {
  return Error{QString::fromLatin1(UrlConnection::kErrorDomain), code,
               {{QStringLiteral("NSLocalizedDescription"), QString::fromLatin1(description)}}};
}

bool SameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
         a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
         a.port(a.scheme() == QLatin1String("https") ? 443 : 80) == b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

}  // namespace

bool UrlConnection::IsTransportAllowed(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return true;
  if (scheme != QLatin1String("http")) return false;
  const QString host = url.host();
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  const QHostAddress address(host);
  if (!address.isNull() && address.isLoopback()) return true;
  return Settings::Value(QStringLiteral("VEHICLE_OFFICE_ALLOW_CLEARTEXT")) == QLatin1String("1");
}

std::shared_ptr<UrlConnection> UrlConnection::Start(const UrlRequest& request, Callbacks callbacks) {
  std::shared_ptr<UrlConnection> connection(new UrlConnection(request, std::move(callbacks)));
  if (!IsTransportAllowed(request.url)) {
    // Nothing goes on the wire; the caller hears of it after Start has returned, as of any failure.
    std::weak_ptr<UrlConnection> weak = connection;
    connection->self_ = connection;
    RunLoop::Post(Guard(), [weak] {
      auto self = weak.lock();
      if (!self || !self->self_) return;
      self->self_.reset();
      Callbacks callbacks = std::move(self->callbacks_);
      self->callbacks_ = {};
      if (callbacks.failed) callbacks.failed(MakeError(-1022, "Cleartext HTTP to this host is not allowed."));
    });
    return connection;
  }
  connection->Begin();
  connection->ArmDeadline();
  return connection;
}

UrlConnection::UrlConnection(const UrlRequest& request, Callbacks callbacks)
    : request_(request), callbacks_(std::move(callbacks)) {}

UrlConnection::~UrlConnection() {
  if (reply_) Release(true);
}

void UrlConnection::Release(bool abort) {
  QNetworkReply* reply = reply_;
  reply_ = nullptr;
  // Only this exchange's own connections: Qt's reply talks to its network thread through
  // connections of its own, and an abort must still reach that thread, or the transfer goes on
  // reading there.
  for (QMetaObject::Connection& connection : connections_) QObject::disconnect(connection);
  connections_.clear();
  if (abort && reply->isRunning()) reply->abort();
  reply->deleteLater();
  --g_inFlight;
}

int UrlConnection::InFlightCount() { return g_inFlight; }

quint64 UrlConnection::ProgressCount() { return g_progress; }

namespace {
constexpr int kMaxRedirects = 20;
constexpr qint64 kReadBufferBytes = 256 * 1024;

bool IsRedirect(QNetworkReply* reply) {
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  return status >= 300 && status < 400 && reply->hasRawHeader("Location");
}

QUrl RedirectTarget(QNetworkReply* reply) {
  return reply->url().resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
}

// 307 and 308 send the request again as it was, body included.
bool ResendsBody(int status, const UrlRequest& request) {
  return (status == 307 || status == 308) && !request.body.isEmpty();
}
}  // namespace

bool UrlConnection::MayFollow(const QUrl& from, const QUrl& to, int status, const UrlRequest& request) {
  const QString scheme = to.scheme().toLower();
  // Bad targets are followed into the failure of FollowRedirect.
  if (!to.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) return true;
  if (from.scheme().toLower() == QLatin1String("https") && scheme == QLatin1String("http")) return false;
  if (ResendsBody(status, request) && !SameOrigin(from, to)) return false;
  return IsTransportAllowed(to);
}

bool UrlConnection::ShouldFollow(QNetworkReply* reply) const {
  if (!IsRedirect(reply)) return false;
  return MayFollow(reply->url(), RedirectTarget(reply), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                   request_);
}

bool UrlConnection::FollowRedirect() {
  QNetworkReply* reply = reply_;
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QUrl target = RedirectTarget(reply);
  if (++redirects_ > kMaxRedirects || !target.isValid() ||
      (target.scheme() != QLatin1String("http") && target.scheme() != QLatin1String("https"))) {
    Finish(MakeError(-1007, "Too many or bad redirects."));
    return false;
  }
  Release(false);
  request_.url = target;
  received_ = 0;
  // As browsers do: after 301, 302 and 303 a POST (or any non-GET) becomes a GET without a body.
  if (status != 307 && status != 308 && request_.method != "HEAD") {
    request_.method = "GET";
    request_.body.clear();
  }
  Begin();
  return true;
}

void UrlConnection::Begin() {
  QNetworkRequest req(request_.url);
  req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  for (const auto& [name, value] : request_.headers) req.setRawHeader(name, value);

  // Qt reads no further ahead of what has been taken from the reply than this, so the size
  // limit stops the reading itself, not only what is kept of it. Qt hands the bound to its network
  // thread only once the reply has started, and drops it before; the bound must be there before
  // the request is out, since the network thread reads the answer as fast as it comes until then.
  // A reply without a device starts inside get() or sendCustomRequest(), so the bound follows at
  // once. One with a body starts from a call Qt queues on it: the bound is queued right behind
  // that call, so it reaches the network thread before the body does (the network thread takes
  // the body from this thread), and the request is only out once the body is.
  if (request_.body.isEmpty()) {
    if (request_.method == "GET") {
      reply_ = Manager().get(req);
    } else {
      // What Qt sends for an empty body, without the device that would defer the start.
      if (!req.header(QNetworkRequest::ContentLengthHeader).isValid()) req.setHeader(QNetworkRequest::ContentLengthHeader, 0);
      reply_ = Manager().sendCustomRequest(req, request_.method, static_cast<QIODevice*>(nullptr));
    }
    reply_->setReadBufferSize(kReadBufferBytes);
  } else {
    reply_ = Manager().sendCustomRequest(req, request_.method, request_.body);
    QNetworkReply* reply = reply_;
    QMetaObject::invokeMethod(reply_, [reply] { reply->setReadBufferSize(kReadBufferBytes); }, Qt::QueuedConnection);
  }
  ++g_inFlight;
  self_ = shared_from_this();

  std::weak_ptr<UrlConnection> weak = self_;
  connections_.push_back(QObject::connect(reply_, &QNetworkReply::metaDataChanged, reply_, [weak] {
    ++g_progress;
    auto self = weak.lock();
    if (!self || !self->reply_) return;
    // Intermediate redirect answers are followed silently.
    if (self->ShouldFollow(self->reply_)) return;
    const int status = self->reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (self->responded_) return;
    // A declared length over the limit fails before any of the body is read.
    bool declared = false;
    const qint64 length = self->reply_->rawHeader("Content-Length").toLongLong(&declared);
    if (declared && length > self->request_.maxBodyBytes) {
      self->Finish(MakeError(-1103, "The answer is larger than allowed."));
      return;
    }
    self->responded_ = true;
    UrlResponse response;
    response.status = status;
    for (const auto& pair : self->reply_->rawHeaderPairs()) {
      response.headerFields.insert(QString::fromLatin1(pair.first), QString::fromUtf8(pair.second));
    }
    self->ArmTimeout();
    if (self->callbacks_.response) self->callbacks_.response(response);
  }));
  connections_.push_back(QObject::connect(reply_, &QNetworkReply::readyRead, reply_, [weak] {
    ++g_progress;
    auto self = weak.lock();
    if (!self || !self->reply_) return;
    if (self->ShouldFollow(self->reply_)) {
      self->reply_->readAll();
      return;
    }
    if (!self->Accept(self->reply_->bytesAvailable())) return;
    const QByteArray chunk = self->reply_->readAll();
    self->ArmTimeout();
    if (!chunk.isEmpty() && self->callbacks_.data) self->callbacks_.data(chunk);
  }));
  connections_.push_back(QObject::connect(reply_, &QNetworkReply::finished, reply_, [weak] {
    ++g_progress;
    auto self = weak.lock();
    if (!self || !self->reply_) return;
    QNetworkReply* reply = self->reply_;
    const QNetworkReply::NetworkError error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // HTTP error statuses are answers, not failures: the caller reads the status.
    if (error != QNetworkReply::NoError && status == 0) {
      Error e{QString::fromLatin1(kErrorDomain), MapNetworkError(error),
              {{QStringLiteral("NSLocalizedDescription"), reply->errorString()}}};
      self->Finish(e);
      return;
    }
    if (self->ShouldFollow(reply)) {
      self->FollowRedirect();
      return;
    }
    if (!self->responded_) emit reply->metaDataChanged();
    if (!self->reply_ || !self->Accept(reply->bytesAvailable())) return;
    const QByteArray rest = reply->readAll();
    if (!rest.isEmpty() && self->callbacks_.data) self->callbacks_.data(rest);
    self->Finish(std::nullopt);
  }));
  ArmTimeout();
}

bool UrlConnection::Accept(qint64 bytes) {
  received_ += bytes;
  if (received_ <= request_.maxBodyBytes) return true;
  Finish(MakeError(-1103, "The answer is larger than allowed."));
  return false;
}

void UrlConnection::ArmDeadline() {
  const double seconds = request_.deadlineSeconds > 0 ? request_.deadlineSeconds : 4 * request_.timeoutSeconds;
  deadlineToken_ = std::make_shared<int>(0);
  std::weak_ptr<UrlConnection> weak = weak_from_this();
  RunLoop::After(seconds, Guard(std::weak_ptr<int>(deadlineToken_)), [weak] {
    auto self = weak.lock();
    if (self && self->reply_) self->Finish(MakeError(-1001, "The request timed out."));
  });
}

void UrlConnection::ArmTimeout() {
  // A fresh token per arming: older timers find theirs replaced and do nothing.
  auto token = std::make_shared<int>(0);
  timeoutToken_ = token;
  std::weak_ptr<UrlConnection> weak = weak_from_this();
  std::weak_ptr<int> weakToken = token;
  RunLoop::After(request_.timeoutSeconds, Guard(std::weak_ptr<int>(token)), [weak, weakToken] {
    auto self = weak.lock();
    if (!self || !self->reply_ || self->timeoutToken_ != weakToken.lock()) return;
    self->Finish(MakeError(-1001, "The request timed out."));
  });
}

void UrlConnection::Finish(std::optional<Error> error) {
  if (!reply_) return;
  auto keep = shared_from_this();
  timeoutToken_.reset();
  deadlineToken_.reset();
  Release(error.has_value());
  Callbacks callbacks = std::move(callbacks_);
  callbacks_ = {};
  self_.reset();
  if (error) {
    if (callbacks.failed) callbacks.failed(*error);
  } else if (callbacks.finished) {
    callbacks.finished();
  }
}

void UrlConnection::Cancel() {
  if (!reply_) return;
  auto keep = shared_from_this();
  timeoutToken_.reset();
  deadlineToken_.reset();
  Release(true);
  callbacks_ = {};
  self_.reset();
}

}  // namespace platform
