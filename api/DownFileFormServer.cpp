#include "api/DownFileFormServer.h"

#include <QEventLoop>
#include <atomic>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include "api/BaseURLObject.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/net/UrlConnection.h"

namespace {

constexpr int kTransferTimeoutMs = 60000;
// However slowly the bytes come, the fetch ends by then.
constexpr int kDeadlineMs = 4 * kTransferTimeoutMs;
// A start picture; anything larger is not one.
constexpr qint64 kMaxPictureBytes = 8 * 1024 * 1024;
constexpr qint64 kReadBufferBytes = 256 * 1024;

// A synchronous fetch on the calling (worker) thread; nothing on failure, an error status, an
// answer over the size limit or a redirect the app's connections would not follow either.
QByteArray FetchSynchronously(const QUrl& url) {
  if (!platform::UrlConnection::IsTransportAllowed(url)) return {};
  QNetworkAccessManager manager;
  manager.setTransferTimeout(kTransferTimeoutMs);
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  QNetworkReply* reply = manager.get(request);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
    const bool downgrade = reply->url().scheme() == QLatin1String("https") && target.scheme() == QLatin1String("http");
    if (downgrade || !platform::UrlConnection::IsTransportAllowed(target)) {
      reply->abort();
    } else {
      emit reply->redirectAllowed();
    }
  });
  // Taken from the reply as it comes, with Qt reading no further ahead than its buffer: the
  // limit stops the reading, not only what is kept.
  reply->setReadBufferSize(kReadBufferBytes);
  QByteArray data;
  bool tooLarge = false;
  auto take = [reply, &data, &tooLarge] {
    if (tooLarge) return;
    data += reply->readAll();
    if (data.size() <= kMaxPictureBytes) return;
    tooLarge = true;
    data.clear();
    reply->abort();
  };
  QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, &data, &tooLarge] {
    // A declared length over the limit fails before any of the body is read.
    if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > kMaxPictureBytes) {
      data.clear();
      tooLarge = true;
      reply->abort();
    }
  });
  QTimer::singleShot(kDeadlineMs, reply, [reply] { reply->abort(); });
  if (!reply->isFinished()) loop.exec();
  take();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // An error page is not the file that was asked for.
  const bool ok = !tooLarge && reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
  delete reply;
  return ok ? data : QByteArray();
}

std::atomic<int> g_started{0};

}  // namespace

int DownFileFormServer::StartedCount() { return g_started.load(); }

void DownFileFormServer::DownFileWithURL(const QString& path, const QString& fileName) {
  ++g_started;
  // The base address is read here, on the UI thread, where it is written.
  const QVariantMap arguments{
      {QStringLiteral("AUrl"), BaseURLObject::Current()->FBaseURLString() + path},
      {QStringLiteral("AFileName"), fileName},
  };
  auto self = shared_from_this();
  QThread* worker = QThread::create([self, arguments] { downloadImage(arguments); });
  QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
  thread = worker;
  worker->start();
}

void DownFileFormServer::downloadImage(const QVariantMap& arguments) {
  // Server-given names are plain names in the advertising folder; anything else is refused
  // before any transfer.
  const std::optional<QString> target =
      platform::ServerFilePath(QString::fromLatin1(platform::kAdvertisingFolder),
                               arguments.value(QStringLiteral("AFileName")).toString());
  if (!target) return;
  const QUrl url(arguments.value(QStringLiteral("AUrl")).toString(), QUrl::TolerantMode);
  if (!url.isValid() || url.isRelative()) return;
  const QByteArray data = FetchSynchronously(url);
  if (data.isEmpty()) return;
  platform::WriteFileAtomically(*target, data);
}
