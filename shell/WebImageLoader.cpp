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

// The address a view was last given, kept on the view.
constexpr char kAddressProperty[] = "vo_webImageAddress";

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
  view->SetImage(placeHolder);
  view->setProperty(kAddressProperty, address);

  QPointer<platform::ImageView> target(view);
  const bool wantsPixels = static_cast<bool>(block);
  // A result reaches the view only on the main loop, only while the view lives, and only while the
  // view still waits for this address (a reused row may have been given another one since; the
  // later picture is the one it shows, the cache keeps this one).
  auto stillWaiting = [target, address] {
    return target && target->property(kAddressProperty).toString() == address;
  };
  auto deliver = [stillWaiting, target, block = std::move(block)](const QImage& image) {
    if (!stillWaiting()) return;
    target->SetImage(image.isNull() ? platform::Image() : platform::Image::WithImage(image));
    if (block) block(image);
  };
  auto deliverLater = [target, deliver](const QImage& image) {
    platform::RunLoop::Post(platform::Guard(target.data()), [deliver, image] { deliver(image); });
  };
  // Without a block nothing needs the pixels now: the view gets the cached file, decoded when
  // drawn and at the size drawn (a news picture is several times its tile).
  auto deliverFile = [stillWaiting, target](const QString& path) {
    if (!stillWaiting()) return;
    // Nameless, as every picture from the web.
    const platform::Image image = platform::Image::WithFile(path, QString());
    target->SetImage(image.IsNull() ? platform::Image() : image);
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
                   [download, cachePath, deliver, deliverFile, wantsPixels] {
                     // An error page is not the picture: only a 2xx body is kept.
                     const bool ok = download->status >= 200 && download->status < 300 && !download->body.isEmpty();
                     if (ok && cachePath && platform::WriteFileAtomically(*cachePath, download->body) && !wantsPixels)
                       return deliverFile(*cachePath);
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
