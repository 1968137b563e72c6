#include "platform/core/Images.h"

#include <QBuffer>
#include <cmath>

namespace platform {

QByteArray EncodeJpeg(const QImage& image, double quality) {
  QByteArray bytes;
  if (image.isNull()) return bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const int q = static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100));
  image.save(&buffer, "JPEG", q);
  return bytes;
}

QImage DecodeImage(const QByteArray& bytes) { return QImage::fromData(bytes); }

QImage DownscaleToMaxSide(const QImage& image, int maxSide) {
  if (maxSide <= 0 || image.isNull()) return image;
  const int longer = std::max(image.width(), image.height());
  if (longer <= maxSide) return image;
  const double factor = static_cast<double>(maxSide) / longer;
  const int w = std::max(1, static_cast<int>(std::lround(image.width() * factor)));
  const int h = std::max(1, static_cast<int>(std::lround(image.height() * factor)));
  return image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace platform
