#include "tests/support/Pictures.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <cmath>

namespace testing_support {

namespace {

QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

QImage Tiny() {
  QImage tiny(4, 3, QImage::Format_RGB32);
  tiny.fill(Qt::gray);
  return tiny;
}

quint32 Crc32(QByteArrayView bytes) {
  quint32 crc = 0xffffffffu;
  for (const char byte : bytes) {
    crc ^= static_cast<uchar>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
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

QByteArray PngClaiming(const QSize& size) {
  QByteArray png = Encoded(Tiny(), "PNG");
  // The signature, then the header chunk: length, "IHDR", width, height, five bytes, the checksum
  // of type and data.
  auto* bytes = reinterpret_cast<uchar*>(png.data());
  qToBigEndian<quint32>(static_cast<quint32>(size.width()), bytes + 16);
  qToBigEndian<quint32>(static_cast<quint32>(size.height()), bytes + 20);
  qToBigEndian<quint32>(Crc32(QByteArrayView(png).sliced(12, 17)), bytes + 29);
  return png;
}

QByteArray BmpClaiming(const QSize& size) {
  QByteArray bmp = Encoded(Tiny(), "BMP");
  // The file header (14 bytes), then the information header: its size, width, height.
  auto* bytes = reinterpret_cast<uchar*>(bmp.data());
  qToLittleEndian<qint32>(size.width(), bytes + 18);
  qToLittleEndian<qint32>(size.height(), bytes + 22);
  return bmp;
}

QByteArray GifOfOnePixel(const QSize& screen, const QPoint& frameAt) {
  QByteArray gif("GIF89a");
  auto word = [&gif](int value) {
    gif.append(static_cast<char>(value & 0xff));
    gif.append(static_cast<char>((value >> 8) & 0xff));
  };
  // The logical screen with a global table of two colours, black and white.
  word(screen.width());
  word(screen.height());
  gif.append(QByteArray("\x80\0\0\0\0\0\xff\xff\xff", 9));
  // The frame: place, size 1 x 1, no table of its own; its pixel coded in 2 bits: clear, 0, end.
  gif.append(',');
  word(frameAt.x());
  word(frameAt.y());
  word(1);
  word(1);
  gif.append(QByteArray("\0\x02\x02\x44\x01\0;", 7));
  return gif;
}

QList<NamedPicture> PicturesMaking(const QSize& size) {
  const QString claimed = QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
  return {
      {QStringLiteral("JPEG whose frame header claims ") + claimed, JpegClaiming(size)},
      {QStringLiteral("PNG whose header claims ") + claimed, PngClaiming(size)},
      {QStringLiteral("BMP whose header claims ") + claimed, BmpClaiming(size)},
      {QStringLiteral("GIF of one pixel on a logical screen of ") + claimed, GifOfOnePixel(size)},
      {QStringLiteral("GIF of one pixel in the far corner of ") + claimed + QStringLiteral(" on a screen of 0 x 0"),
       GifOfOnePixel(QSize(0, 0), QPoint(size.width() - 1, size.height() - 1))},
      {QStringLiteral("icon whose directory claims 16 around a PNG claiming ") + claimed, IconAround(PngClaiming(size))},
  };
}

QList<NamedPicture> PicturesBeyond(const platform::PictureLimits& limits) {
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(limits.maxPixels))));
  QList<NamedPicture> pictures = PicturesMaking(QSize(side, static_cast<int>(limits.maxPixels / side) + 1));
  if (limits.maxSide > 0) pictures += PicturesMaking(QSize(limits.maxSide + 1, 1));
  return pictures;
}

QList<NamedPicture> PicturesOfOtherFormats() {
  QList<NamedPicture> pictures{
      {QStringLiteral("PPM"), Encoded(Tiny(), "PPM")},
      {QStringLiteral("PGM"), Encoded(Tiny(), "PGM")},
      {QStringLiteral("PBM"), Encoded(Tiny(), "PBM")},
      {QStringLiteral("XBM"), Encoded(Tiny(), "XBM")},
      {QStringLiteral("XPM"), Encoded(Tiny(), "XPM")},
      {QStringLiteral("SVG"), QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"3\"/>")},
  };
  // Formats only the machine's plugins write, where it has them.
  for (const char* format : {"TIFF", "WEBP", "ICNS"}) {
    const QByteArray bytes = Encoded(Tiny(), format);
    if (!bytes.isEmpty()) pictures.append({QString::fromLatin1(format), bytes});
  }
  return pictures;
}

}  // namespace testing_support
