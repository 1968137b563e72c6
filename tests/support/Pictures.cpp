#include "tests/support/Pictures.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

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

QByteArray IconAround(const QByteArray& picture, int claimedSide, bool cursor) {
  // The header (reserved, type, count), then one 16-byte entry: width, height, colours, reserved,
  // planes, bits a pixel, bytes, offset.
  constexpr int kPictureOffset = 6 + 16;
  QByteArray icon(kPictureOffset, '\0');
  auto* bytes = reinterpret_cast<uchar*>(icon.data());
  qToLittleEndian<quint16>(cursor ? 2 : 1, bytes + 2);
  qToLittleEndian<quint16>(1, bytes + 4);
  bytes[6] = bytes[7] = static_cast<uchar>(claimedSide >= 256 ? 0 : claimedSide);
  qToLittleEndian<quint16>(1, bytes + 10);
  qToLittleEndian<quint16>(32, bytes + 12);
  qToLittleEndian<quint32>(static_cast<quint32>(picture.size()), bytes + 14);
  qToLittleEndian<quint32>(kPictureOffset, bytes + 18);
  return icon + picture;
}

}  // namespace testing_support
