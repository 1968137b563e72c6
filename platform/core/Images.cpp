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
  // Sides are measured in points (pixels over the pixel ratio); the result is drawn at scale 1.
  const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
  const double width = image.width() / ratio;
  const double height = image.height() / ratio;
  if (width <= maxSide && height <= maxSide) return image;
  const double factor = std::min(maxSide / width, maxSide / height);
  const int w = std::max(1, static_cast<int>(std::lround(width * factor)));
  const int h = std::max(1, static_cast<int>(std::lround(height * factor)));
  QImage scaled = image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  scaled.setDevicePixelRatio(1.0);
  return scaled;
}

}  // namespace platform
