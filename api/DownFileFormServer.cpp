#include "api/DownFileFormServer.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QUrl>

#include "api/BaseURLObject.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"

namespace {

constexpr int kTransferTimeoutMs = 60000;

// A synchronous fetch on the calling (worker) thread; nothing on failure or an error status.
QByteArray FetchSynchronously(const QUrl& url) {
  QNetworkAccessManager manager;
  manager.setTransferTimeout(kTransferTimeoutMs);
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  QNetworkReply* reply = manager.get(request);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  QByteArray data;
  // An error page is not the file that was asked for.
  if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) data = reply->readAll();
  delete reply;
  return data;
}

}  // namespace

void DownFileFormServer::DownFileWithURL(const QString& path, const QString& fileName) {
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
  // Server-given names stay inside Library; anything else is refused before any transfer.
  const std::optional<QString> target = platform::LibraryPathFor(arguments.value(QStringLiteral("AFileName")).toString());
  if (!target) return;
  const QUrl url(arguments.value(QStringLiteral("AUrl")).toString(), QUrl::TolerantMode);
  if (!url.isValid() || url.isRelative()) return;
  const QByteArray data = FetchSynchronously(url);
  if (data.isEmpty()) return;
  platform::WriteFileAtomically(*target, data);
}
