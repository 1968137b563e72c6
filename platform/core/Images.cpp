#include "platform/core/Images.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/pictures/BmpJudge.h"
#include "platform/core/pictures/GifJudge.h"
#include "platform/core/pictures/IconJudge.h"
#include "platform/core/pictures/JpegDecoder.h"
#include "platform/core/pictures/JpegJudge.h"
#include "platform/core/pictures/PictureFormat.h"
#include "platform/core/pictures/PngJudge.h"
#include "platform/core/pictures/PngOfStoredRows.h"
#include "platform/core/pictures/Refusals.h"

namespace platform {

using namespace pictures;

namespace {

// The photo formats among those decoded (pictures/PictureFormat.cpp), as a chooser names their files.
const char* const kPhotoFilePatterns[] = {"*.jpg", "*.jpeg", "*.png", "*.gif", "*.bmp"};

// Each format's judge lives beside its decoder's quirks in platform/core/pictures/; this is the
// one place that asks the right one.

// Whether the picture on `device` is one of the app's own, built into it: those are not looked
// over (the start names dozens).
bool IsOwnPicture(const QIODevice& device) {
  const auto* file = qobject_cast<const QFile*>(&device);
  return file && file->fileName().startsWith(QLatin1Char(':'));
}

// Where the PNG lies that the decoder reads of a picture of `format` on `device`: the whole of a
// PNG, or entry `index` of an icon when it holds one; nothing otherwise.
std::optional<PngPlace> PngToDecode(QIODevice& device, const QByteArray& format, int index) {
  if (format == "png") return PngPlace{0, device.size()};
  if (format != "ico" && format != "cur") return std::nullopt;
  return PngInIcon(device, index);
}

// Why the picture in `reader` is refused from its bytes by its format's judge: decoding it would
// cost far more than its pixels, it carries far more metadata than a photo, or, with
// `limits.heldToPixels`, takes far more bytes than a photo of its pixels, or, with `limits.whole`,
// it is cut short. Empty when it is not, or when it is refused for what it is or its size.
QString CostRefusal(QImageReader& reader, const PictureLimits& limits) {
  const QByteArray format = HoldToFormat(reader);
  if (format.isEmpty()) return {};
  QIODevice& device = *reader.device();
  if (IsOwnPicture(device)) return {};
  // GIFs and icons are only read from a device that can seek; they tell no size otherwise. A BMP
  // there is decoded as it comes: it costs no more than its pixels.
  if (device.isSequential()) return format == "jpeg" || format == "png" ? QLatin1String(kNotLookedOver) : QString();
  if (format == "jpeg") return JpegRefusal(device, limits);
  if (format == "gif") return GifRefusal(device, limits);
  if (format == "bmp") return BmpRefusal(device, limits);
  // A PNG, or an icon's picture stored as one, which is decoded as one.
  const std::optional<PngPlace> png = PngToDecode(device, format, std::max(0, reader.currentImageNumber()));
  return png ? PngRefusal(device, *png, limits) : QString();
}

// The picture in `reader` decoded as ReadPicture decodes it, with the pixel ratio a file named
// `fileName` gives.
QImage ReadPictureNamed(QImageReader& reader, const QString& fileName, QString* error);

// Files read whole into memory to be judged and decoded (see PictureFile).
constexpr qint64 kMostPictureFileBytesRead = 1024 * 1024;

// The pixel ratio Qt's reader gives a picture read from a file named "name@2x.png" (2 to 9).
int RatioInFileName(const QString& fileName) {
  static const bool disabled = !qEnvironmentVariableIsEmpty("QT_HIGHDPI_DISABLE_2X_IMAGE_LOADING");
  const QString suffix = QFileInfo(fileName).baseName().right(3);
  if (disabled || suffix.size() != 3 || suffix[0] != QLatin1Char('@') || suffix[2] != QLatin1Char('x')) return 1;
  const int ratio = suffix[1].digitValue();
  return ratio >= 2 ? ratio : 1;
}

// `image` given the pixel ratio a file named `fileName` gives: Qt's reader gives it from a file,
// not from memory, nor does the app's own JPEG decoder.
void TakeRatioOfName(QImage& image, const QString& fileName) {
  if (const int ratio = RatioInFileName(fileName); ratio > 1 && !image.isNull()) image.setDevicePixelRatio(ratio);
}

// `image` with a colour table for every index its pixels can name, the colours the picture lacks
// black. Qt's decoders give a picture of a palette the table its file gives, while its pixels may
// name any index (a BMP's runs, a PNG's rows); Qt's painter, and its scaler, then read colours
// from past the table's end, a crash where the memory there is not the process's.
QImage WithWholeColourTable(QImage image) {
  const int indices = image.format() == QImage::Format_Indexed8                                       ? 256
                      : image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB ? 2
                                                                                                          : 0;
  if (image.colorCount() >= indices) return image;
  QList<QRgb> colours = image.colorTable();
  colours.resize(indices, qRgb(0, 0, 0));
  image.setColorTable(colours);
  return image;
}

// Why HeaderWithinLimits refused the picture in `reader`.
QString WhyRefused(QImageReader& reader, const PictureLimits& limits) {
  QIODevice* device = reader.device();
  if (!device || !device->isOpen()) return device ? device->errorString() : QStringLiteral("no device");
  if (FormatOf(*device).isEmpty()) return QStringLiteral("not a picture format the app reads");
  if (QString why = CostRefusal(reader, limits); !why.isEmpty()) return why;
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
  // The decoder's work first, from the bytes alone: asked for the size, the PNG decoder already
  // inflates the text ahead of the pixels.
  if (!CostRefusal(reader, limits).isEmpty()) return false;
  const QSize size = DecodedSize(reader);
  if (size.isEmpty() || !SizeWithinLimits(size, limits)) return false;
  const qint64 pixels = qint64(size.width()) * size.height();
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
  return ReadPicture(reader);
}

QImage ReadPicture(QImageReader& reader, QString* error) { return ReadPictureNamed(reader, reader.fileName(), error); }

PictureFile::PictureFile(const QString& path) : file_(path) {
  reader_.setDevice(&file_);
  const bool own = path.startsWith(QLatin1Char(':'));
  if (!file_.open(QIODevice::ReadOnly) || own || file_.size() > kMostPictureFileBytesRead) return;
  memory_.setData(file_.read(file_.size()));
  memory_.open(QIODevice::ReadOnly);
  reader_.setDevice(&memory_);
}

QImage PictureFile::Read(QString* error) { return ReadPictureNamed(reader_, file_.fileName(), error); }

namespace {

QImage ReadPictureNamed(QImageReader& reader, const QString& fileName, QString* error) {
  const QByteArray format = HoldToFormat(reader);
  QIODevice* device = reader.device();
  const std::optional<PngPlace> png = format.isEmpty() || device->isSequential() || IsOwnPicture(*device)
                                          ? std::nullopt
                                          : PngToDecode(*device, format, std::max(0, reader.currentImageNumber()));
  if (!png) {
    // A decoder that cannot scale as it reads has the reader scale what it made, before the
    // colour table is whole: that is done here, after.
    const QSize scaled = reader.scaledSize();
    const bool scaledAfter = scaled.isValid() && !reader.supportsOption(QImageIOHandler::ScaledSize);
    if (scaledAfter) reader.setScaledSize(QSize());
    QImage image = WithWholeColourTable(reader.read());
    if (scaledAfter) {
      reader.setScaledSize(scaled);
      if (!image.isNull()) image = image.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (image.isNull() && error) *error = reader.errorString();
    TakeRatioOfName(image, fileName);
    return image;
  }
  const std::optional<PngLayout> layout = PngLayoutAt(*device, png->offset);
  if (!layout) {
    if (error) *error = QStringLiteral("picture tells no size");
    return QImage();
  }
  PngOfStoredRows rows(*device, png->offset, png->length, layout->rows.bytes);
  QImageReader decoder(&rows, "png");
  decoder.setAutoDetectImageFormat(false);
  decoder.setAutoTransform(reader.autoTransform());
  // The PNG decoder scales as it reads; an icon's does not, and the reader scales what it made.
  const bool inIcon = format != "png";
  if (!inIcon) decoder.setScaledSize(reader.scaledSize());
  QImage image = WithWholeColourTable(decoder.read());
  if (image.isNull()) {
    if (error) *error = decoder.errorString();
    return image;
  }
  if (inIcon && reader.scaledSize().isValid()) {
    image = image.scaled(reader.scaledSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  TakeRatioOfName(image, fileName);
  return image;
}

}  // namespace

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
  PictureFile picture(path);
  QImageReader& reader = picture.Reader();
  reader.setAutoTransform(true);
  if (!HeaderWithinLimits(reader, limits)) {
    if (error) *error = WhyRefused(reader, limits);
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
  if (!limits.whole || HoldToFormat(reader) != "jpeg") return picture.Read(error);
  // Qt's reader passes on only libjpeg's first warning, and only to the log: a photo picked whole
  // is decoded by a decoder that hears them all (pictures/JpegDecoder), from the start of its bytes.
  const QImageIOHandler::Transformations turn = reader.transformation();
  QIODevice& device = *reader.device();
  if (!device.seek(0)) {
    if (error) *error = device.errorString();
    return QImage();
  }
  QImage image = DecodeWholeJpeg(device, reader.scaledSize(), turn, error);
  TakeRatioOfName(image, path);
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
