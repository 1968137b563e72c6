#include "platform/core/Images.h"

#include <QBuffer>
#include <QPainter>
#include <QImageReader>
#include <QScopeGuard>
#include <QtEndian>
#include <cmath>
#include <limits>
#include <optional>

namespace platform {

namespace {

// An icon (or cursor) file: a directory of 16-byte entries after a 6-byte header, each entry
// giving the size in one byte (0 meaning 256) and where its picture lies. A picture stored as a
// BMP is cut to 256 by the decoder; one stored as a PNG is decoded at the PNG's own size.
constexpr qint64 kIconHeaderBytes = 6;
constexpr qint64 kIconEntryBytes = 16;
const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

bool LooksLikeIcon(const QByteArray& header) {
  return header.size() >= 4 && header[0] == 0 && header[1] == 0 && (header[2] == 1 || header[2] == 2) && header[3] == 0;
}

// The size of the PNG stored as entry `index` of the icon on `device`; nothing when the entry
// holds no PNG, an invalid size when its PNG tells none the decoder would take.
std::optional<QSize> PngInIconSize(QIODevice& device, int index) {
  if (!device.seek(kIconHeaderBytes + kIconEntryBytes * index)) return QSize();
  const QByteArray entry = device.read(kIconEntryBytes);
  if (entry.size() < kIconEntryBytes) return QSize();
  const quint32 offset = qFromLittleEndian<quint32>(entry.constData() + 12);
  if (!device.seek(offset)) return QSize();
  // The signature, then the first chunk, which must be the header: length, "IHDR", width, height.
  const QByteArray png = device.read(24);
  if (!png.startsWith(kPngSignature)) return std::nullopt;
  if (png.size() < 24 || png.mid(12, 4) != "IHDR") return QSize();
  const quint32 width = qFromBigEndian<quint32>(png.constData() + 16);
  const quint32 height = qFromBigEndian<quint32>(png.constData() + 20);
  constexpr quint32 kMaxSide = std::numeric_limits<int>::max();
  if (width > kMaxSide || height > kMaxSide) return QSize();
  return QSize(static_cast<int>(width), static_cast<int>(height));
}

}  // namespace

void LimitPictureAllocations() { QImageReader::setAllocationLimit(kPictureAllocationLimitMB); }

QSize DecodedSize(QImageReader& reader) {
  const QSize told = reader.size();
  if (told.isEmpty()) return told;
  // Icons are read by a plugin that names no format when it recognised the bytes itself.
  const QByteArray format = reader.format().toLower();
  if (!format.isEmpty() && format != "ico" && format != "cur") return told;
  QIODevice* device = reader.device();
  if (!device || !device->isOpen() || device->isSequential()) return told;
  const qint64 position = device->pos();
  const auto restore = qScopeGuard([&] { device->seek(position); });
  if (!device->seek(0) || !LooksLikeIcon(device->read(kIconHeaderBytes))) return told;
  return PngInIconSize(*device, std::max(0, reader.currentImageNumber())).value_or(told);
}

QByteArray EncodeJpeg(const QImage& image, double quality) {
  QByteArray bytes;
  if (image.isNull()) return bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const int q = static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100));
  image.save(&buffer, "JPEG", q);
  return bytes;
}

bool HeaderWithinLimits(QImageReader& reader, const PictureLimits& limits, qint64* pixelBudget) {
  const QSize size = DecodedSize(reader);
  if (size.isEmpty()) return false;
  if (limits.maxSide > 0 && std::max(size.width(), size.height()) > limits.maxSide) return false;
  const qint64 pixels = qint64(size.width()) * size.height();
  if (pixels > limits.maxPixels) return false;
  if (pixelBudget) {
    if (pixels > *pixelBudget) return false;
    *pixelBudget -= pixels;
  }
  return true;
}

QImage DecodeImage(const QByteArray& bytes, const PictureLimits& limits, qint64* pixelBudget) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  if (!HeaderWithinLimits(reader, limits, pixelBudget)) return QImage();
  return reader.read();
}

QSize DownscaledSize(const QSize& size, int maxSide) {
  const int longer = std::max(size.width(), size.height());
  if (maxSide <= 0 || longer <= maxSide) return size;
  const double factor = static_cast<double>(maxSide) / longer;
  return QSize(std::max(1, static_cast<int>(std::lround(size.width() * factor))),
               std::max(1, static_cast<int>(std::lround(size.height() * factor))));
}

QImage DownscaleToMaxSide(const QImage& image, int maxSide) {
  if (image.isNull()) return image;
  // Sides are measured in points (pixels over the pixel ratio); the result is drawn at scale 1.
  const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
  const QSize points(qRound(image.width() / ratio), qRound(image.height() / ratio));
  const QSize size = DownscaledSize(points, maxSide);
  if (size == points) return image;
  QImage scaled = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  scaled.setDevicePixelRatio(1.0);
  return scaled;
}

QImage ReadImageFile(const QString& path, const PictureLimits& limits, int atLeast, QString* error) {
  QImageReader reader(path);
  reader.setAutoTransform(true);
  if (!HeaderWithinLimits(reader, limits)) {
    if (error) *error = reader.size().isEmpty() ? reader.errorString() : QStringLiteral("picture too large");
    return QImage();
  }
  // Sizes here are the file's own, before turning upright; the downscaled size does not care.
  const QSize full = DecodedSize(reader);
  if (atLeast > 0 && reader.supportsOption(QImageIOHandler::ScaledSize)) {
    const QSize wanted = DownscaledSize(full, atLeast);
    QSize chosen;
    for (int divisor = 2; divisor <= 8; divisor *= 2) {
      // The decoder rounds reduced sides up.
      const QSize reduced((full.width() + divisor - 1) / divisor, (full.height() + divisor - 1) / divisor);
      if (std::max(reduced.width(), reduced.height()) < atLeast || DownscaledSize(reduced, atLeast) != wanted) break;
      chosen = reduced;
    }
    if (chosen.isValid()) reader.setScaledSize(chosen);
  }
  QImage image = reader.read();
  if (image.isNull() && error) *error = reader.errorString();
  return image;
}

QImage RotatedByDegrees(const QImage& image, double degrees) {
  if (image.isNull()) return image;
  // Worked in pixels; the scale goes back on at the end.
  QImage source = image;
  source.setDevicePixelRatio(1);
  QImage turned(image.size(), QImage::Format_ARGB32_Premultiplied);
  turned.fill(Qt::transparent);
  QPainter painter(&turned);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.translate(image.width() / 2.0, image.height() / 2.0);
  painter.rotate(degrees);
  painter.drawImage(QPointF(-image.width() / 2.0, -image.height() / 2.0), source);
  painter.end();
  turned.setDevicePixelRatio(image.devicePixelRatio());
  return turned;
}

}  // namespace platform
