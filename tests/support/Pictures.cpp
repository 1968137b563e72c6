#include "tests/support/Pictures.h"

#include <QBuffer>
#include <QImage>

namespace testing_support {

namespace {

QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

}  // namespace

QByteArray PngBytes(const QSize& size, const QColor& colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return Encoded(image, "PNG");
}

QByteArray JpegClaiming(const QSize& size) {
  QImage tiny(16, 16, QImage::Format_RGB32);
  tiny.fill(Qt::gray);
  QByteArray jpeg = Encoded(tiny, "JPEG");
  // The baseline frame header: FF C0, length (2), precision (1), height (2), width (2).
  const qsizetype frame = jpeg.indexOf(QByteArray("\xff\xc0", 2));
  if (frame < 0) return {};
  jpeg[frame + 5] = static_cast<char>(size.height() >> 8);
  jpeg[frame + 6] = static_cast<char>(size.height() & 0xff);
  jpeg[frame + 7] = static_cast<char>(size.width() >> 8);
  jpeg[frame + 8] = static_cast<char>(size.width() & 0xff);
  return jpeg;
}

}  // namespace testing_support
