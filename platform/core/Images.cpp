#include "platform/core/Images.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QImageReader>
#include <QScopeGuard>
#include <QtEndian>
#include <cmath>
#include <limits>
#include <optional>

namespace platform {

namespace {

// The formats the app decodes, known by their first bytes and named as Qt's readers name them.
// Whatever else a machine's plugins can read (vector drawings, TIFF, WebP, the portable maps...)
// is refused before any decoder sees it: their real size is unknown until they are decoded.
struct PictureFormat {
  QByteArrayView signature;
  const char* name;
};
const PictureFormat kPictureFormats[] = {
    {QByteArrayView("\xff\xd8\xff", 3), "jpeg"}, {QByteArrayView("\x89PNG\r\n\x1a\n", 8), "png"},
    {QByteArrayView("GIF87a", 6), "gif"},        {QByteArrayView("GIF89a", 6), "gif"},
    {QByteArrayView("BM", 2), "bmp"},            {QByteArrayView("\0\0\1\0", 4), "ico"},
    {QByteArrayView("\0\0\2\0", 4), "cur"},
};
constexpr qint64 kLongestSignature = 8;
// The photo formats among them, as a chooser names their files.
const char* const kPhotoFilePatterns[] = {"*.jpg", "*.jpeg", "*.png", "*.gif", "*.bmp"};

// `length` bytes of `device` from `offset`, its position left as it was; none from a device that
// cannot seek.
QByteArray ReadAt(QIODevice& device, qint64 offset, qint64 length) {
  if (device.isSequential()) return {};
  const qint64 position = device.pos();
  const auto restore = qScopeGuard([&] { device.seek(position); });
  if (!device.seek(offset)) return {};
  return device.read(length);
}

// The name of the format the picture on `device` is in, when the app decodes it; empty otherwise.
QByteArray FormatOf(QIODevice& device) {
  const QByteArray head = device.isSequential() ? device.peek(kLongestSignature) : ReadAt(device, 0, kLongestSignature);
  for (const PictureFormat& format : kPictureFormats) {
    if (head.startsWith(format.signature)) return QByteArray(format.name);
  }
  return {};
}

// Holds `reader` to the format its bytes start with, so that no other reader the machine has
// ever takes them; empty (and the reader left alone) for a format the app does not decode.
QByteArray HoldToFormat(QImageReader& reader) {
  QIODevice* device = reader.device();
  if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly))) return {};
  const QByteArray format = FormatOf(*device);
  if (format.isEmpty()) return {};
  reader.setFormat(format);
  reader.setAutoDetectImageFormat(false);
  return format;
}

// An icon (or cursor) file: a directory of 16-byte entries after a 6-byte header, each entry
// giving the size in one byte (0 meaning 256) and where its picture lies. A picture stored as a
// BMP is cut to 256 by the decoder; one stored as a PNG is decoded at the PNG's own size.
constexpr qint64 kIconHeaderBytes = 6;
constexpr qint64 kIconEntryBytes = 16;
const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

// The size of the PNG stored as entry `index` of the icon on `device`; nothing when the entry
// holds no PNG, an invalid size when its PNG tells none the decoder would take.
std::optional<QSize> PngInIconSize(QIODevice& device, int index) {
  const QByteArray entry = ReadAt(device, kIconHeaderBytes + kIconEntryBytes * index, kIconEntryBytes);
  if (entry.size() < kIconEntryBytes) return QSize();
  const quint32 offset = qFromLittleEndian<quint32>(entry.constData() + 12);
  // The signature, then the first chunk, which must be the header: length, "IHDR", width, height.
  const QByteArray png = ReadAt(device, offset, 24);
  if (!png.startsWith(kPngSignature)) return std::nullopt;
  if (png.size() < 24 || png.mid(12, 4) != "IHDR") return QSize();
  const quint32 width = qFromBigEndian<quint32>(png.constData() + 16);
  const quint32 height = qFromBigEndian<quint32>(png.constData() + 20);
  constexpr quint32 kMaxSide = std::numeric_limits<int>::max();
  if (width > kMaxSide || height > kMaxSide) return QSize();
  return QSize(static_cast<int>(width), static_cast<int>(height));
}

// A GIF: the header, the logical screen (width and height, two bytes each, then flags telling of
// a global colour table), then blocks: extensions ('!', a label, sub-blocks each led by its
// length, a zero length last) up to the first frame (',', its left, top, width and height).
constexpr qint64 kGifScreenBytes = 13;
constexpr char kGifExtension = '!';
constexpr char kGifFrame = ',';

// What the GIF decoder paints the first frame onto: the logical screen, grown to the frame where
// the frame reaches beyond it (as it does on a screen of 0 x 0), however small the frame itself.
// Invalid when there is no frame before the bytes end.
QSize GifCanvasSize(QIODevice& device) {
  if (device.isSequential()) return QSize();
  const qint64 position = device.pos();
  const auto restore = qScopeGuard([&] { device.seek(position); });
  if (!device.seek(0)) return QSize();
  const QByteArray screen = device.read(kGifScreenBytes);
  if (screen.size() < kGifScreenBytes) return QSize();
  const auto* head = reinterpret_cast<const uchar*>(screen.constData());
  const int width = qFromLittleEndian<quint16>(head + 6);
  const int height = qFromLittleEndian<quint16>(head + 8);
  const qint64 colourTable = (head[10] & 0x80) ? 3 << ((head[10] & 0x07) + 1) : 0;
  if (device.skip(colourTable) != colourTable) return QSize();
  char block = 0;
  while (device.getChar(&block) && block == kGifExtension) {
    char length = 0;
    if (!device.getChar(nullptr)) return QSize();  // the label
    while (device.getChar(&length) && length != 0) {
      if (device.skip(static_cast<uchar>(length)) != static_cast<uchar>(length)) return QSize();
    }
    if (length != 0) return QSize();
  }
  if (block != kGifFrame) return QSize();
  const QByteArray place = device.read(8);
  if (place.size() < 8) return QSize();
  const auto* frame = reinterpret_cast<const uchar*>(place.constData());
  return QSize(std::max(width, qFromLittleEndian<quint16>(frame) + qFromLittleEndian<quint16>(frame + 4)),
               std::max(height, qFromLittleEndian<quint16>(frame + 2) + qFromLittleEndian<quint16>(frame + 6)));
}

// Why HeaderWithinLimits refused the picture in `reader`.
QString WhyRefused(QImageReader& reader) {
  QIODevice* device = reader.device();
  if (!device || !device->isOpen()) return device ? device->errorString() : QStringLiteral("no device");
  if (FormatOf(*device).isEmpty()) return QStringLiteral("not a picture format the app reads");
  if (DecodedSize(reader).isEmpty()) return QStringLiteral("picture tells no size");
  return QStringLiteral("picture too large");
}

}  // namespace

void LimitPictureAllocations() { QImageReader::setAllocationLimit(kPictureAllocationLimitMB); }

QSize DecodedSize(QImageReader& reader) {
  const QByteArray format = HoldToFormat(reader);
  if (format.isEmpty()) return QSize();
  QIODevice& device = *reader.device();
  if (format == "gif") return GifCanvasSize(device);
  const QSize told = reader.size();
  if (told.isEmpty() || (format != "ico" && format != "cur")) return told;
  return PngInIconSize(device, std::max(0, reader.currentImageNumber())).value_or(told);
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
    if (error) *error = WhyRefused(reader);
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

QStringList PhotoFilePatterns() {
  QStringList patterns;
  for (const char* pattern : kPhotoFilePatterns) patterns << QString::fromLatin1(pattern);
  return patterns;
}

bool IsPictureFormatTheAppReads(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && !FormatOf(file).isEmpty();
}

}  // namespace platform
