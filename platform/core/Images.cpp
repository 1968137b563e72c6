#include "platform/core/Images.h"

#include <QBuffer>
#include <QPainter>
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
