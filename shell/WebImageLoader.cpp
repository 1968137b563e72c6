#include "shell/WebImageLoader.h"

#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <memory>

#include "platform/core/Files.h"
#include "platform/core/Images.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/net/UrlConnection.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace {

struct AuditMark {
  int type;
  const char* imageName;
};

// clang-format off
const AuditMark kAuditMarks[] = {
    {0, "text-area-2"},
    {1, "text-area-3"},
    {3, "sellection-right"},
    {4, "sellection-wrong"},
    {5, "绑定审核-地址栏-绿色"},
    {6, "绑定审核-地址栏-红色"},
    {7, "绑定审核-车牌号文本框yes"},
    {8, "绑定审核-车牌号文本框no"},
};
// clang-format on

// Only web addresses: a server-given "file:" or "qrc:" address must not read local files.
bool IsWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// No picture a screen shows is larger; a bigger answer fails before more of it is read.
constexpr qint64 kMaxPictureBytes = 8 * 1024 * 1024;

}  // namespace

quint32 WebImageLoader::AddressHash(const QString& address) {
  quint32 hash = 2166136261u;
  for (const char byte : address.toUtf8()) {
    hash ^= static_cast<quint8>(byte);
    hash *= 16777619u;
  }
  return hash;
}

std::optional<QString> WebImageLoader::CacheFilePath(const QString& address, const QString& folder) {
  const QString file = QString::number(AddressHash(address));
  // Cached pictures have a folder of their own in Library; the caller's folder is one plain name.
  if (!folder.isEmpty() && !platform::IsPlainFileName(folder)) return std::nullopt;
  return platform::ServerTreePath(QString::fromLatin1(platform::kImageCacheFolder),
                                  folder.isEmpty() ? file : folder + QLatin1Char('/') + file);
}

void WebImageLoader::setWebImage(platform::ImageView* view, const QString& address, const platform::Image& placeHolder,
                                 const QString& downloadFileName) {
  setWebImage(view, address, placeHolder, downloadFileName, Block());
}

void WebImageLoader::setWebImage(platform::ImageView* view, const QString& address, const platform::Image& placeHolder,
                                 const QString& downloadFileName, Block block) {
  if (!view) return;
  const quint64 ticket = view->AwaitImage(placeHolder);

  QPointer<platform::ImageView> target(view);
  const bool wantsPixels = static_cast<bool>(block);
  // A result reaches the view only on the main loop, only while the view lives, and only while it
  // still waits for this picture: a view given any other since (a reused row refilled, with or
  // without an address; a photo taken over a stored one) keeps that one. The cache keeps this one.
  auto stillWaiting = [target, ticket] { return target && target->IsAwaiting(ticket); };
  auto deliver = [target, ticket, block = std::move(block)](const QImage& image) {
    if (!target || !target->SetAwaitedImage(ticket, image.isNull() ? platform::Image() : platform::Image::WithImage(image)))
      return;
    if (block) block(image);
  };
  auto deliverLater = [target, deliver](const QImage& image) {
    platform::RunLoop::Post(platform::Guard(target.data()), [deliver, image] { deliver(image); });
  };
  // Without a block nothing needs the pixels now: the view gets the cached file, decoded when
  // drawn and at the size drawn (a news picture is several times its tile). Should the file be
  // gone by the time the view draws it again, the view fetches the picture anew.
  auto deliverFile = [stillWaiting, target, ticket, address, placeHolder, downloadFileName](const QString& path) {
    if (!stillWaiting()) return;
    // Nameless, as every picture from the web.
    const platform::Image image = platform::Image::WithFile(path, QString());
    if (image.IsNull()) {
      target->SetAwaitedImage(ticket, platform::Image());
      return;
    }
    target->SetAwaitedImage(ticket, image, [target, path, address, placeHolder, downloadFileName] {
      if (target && !QFileInfo::exists(path)) setWebImage(target, address, placeHolder, downloadFileName);
    });
  };

  const std::optional<QString> cachePath = CacheFilePath(address, downloadFileName);
  if (!cachePath) platform::Log(platform::MaskPersonal(QStringLiteral("图片缓存目录无效---%1").arg(downloadFileName)));
  if (cachePath && !wantsPixels && QFileInfo(*cachePath).isFile()) {
    platform::RunLoop::Post(platform::Guard(target.data()), [deliverFile, path = *cachePath] { deliverFile(path); });
    return;
  }
  if (cachePath) {
    if (const auto cached = platform::ReadFile(*cachePath)) {
      deliverLater(platform::DecodeImage(*cached));
      return;
    }
  }

  const QUrl url(address, QUrl::TolerantMode);
  if (!IsWebAddress(url)) {
    deliverLater(QImage());
    return;
  }

  struct Download {
    int status = 0;
    QByteArray body;
  };
  auto download = std::make_shared<Download>();
  platform::UrlRequest request;
  request.url = url;
  request.maxBodyBytes = kMaxPictureBytes;
  platform::UrlConnection::Start(
      request, {
                   [download](const platform::UrlResponse& response) {
                     download->status = response.status;
                     download->body.clear();
                   },
                   [download](const QByteArray& chunk) { download->body.append(chunk); },
                   [download, cachePath, stillWaiting, deliver, deliverFile, wantsPixels] {
                     // An error page is not the picture: only a 2xx body is kept.
                     const bool ok = download->status >= 200 && download->status < 300 && !download->body.isEmpty();
                     const bool cached = ok && cachePath && platform::WriteFileAtomically(*cachePath, download->body);
                     if (!stillWaiting()) return;
                     if (cached && !wantsPixels) return deliverFile(*cachePath);
                     deliver(ok ? platform::DecodeImage(download->body) : QImage());
                   },
                   [deliver](const platform::Error&) { deliver(QImage()); },
               });
}

void WebImageLoader::InitImageRightOrError(platform::ImageView* view, int type) {
  if (!view) return;
  for (const AuditMark& mark : kAuditMarks) {
    if (mark.type == type) {
      view->SetImage(platform::Image::Named(QString::fromUtf8(mark.imageName)));
      return;
    }
  }
}
