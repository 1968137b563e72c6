// Writes the picture fuzz target's seeds: small honest pictures of every format the app decodes,
// each made here (Qt's writers and the test support's picture makers; GIF files by hand, as the
// run-length BMP is, which Qt does not write) and checked to decode within the server limits.
// Usage: PictureSeeds <folder> (scripts/fuzz --seeds writes fuzz/corpus/pictures).
#include <QColorSpace>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <cstdio>
#include <cstring>

#include "platform/core/Images.h"
#include "tests/support/Pictures.h"

namespace {

using namespace testing_support;

constexpr QSize kSize(32, 24);

// The gradient with a few shapes over it, so the coders have edges to code.
QImage Picture(const QSize& size = kSize, QImage::Format format = QImage::Format_ARGB32) {
  QImage image = Gradient(size).convertToFormat(QImage::Format_ARGB32);
  QPainter painter(&image);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(200, 40, 60, 160));
  painter.drawEllipse(QRectF(size.width() / 4.0, size.height() / 4.0, size.width() / 2.0, size.height() / 2.0));
  painter.setBrush(Qt::transparent);
  painter.setCompositionMode(QPainter::CompositionMode_Clear);
  painter.drawRect(QRect(0, 0, size.width() / 8, size.height() / 8));
  painter.end();
  return image.convertToFormat(format);
}

// Little-endian fields in a row, as GIF and BMP store them.
class LittleEndian {
 public:
  LittleEndian() : stream_(&bytes_, QIODevice::WriteOnly) { stream_.setByteOrder(QDataStream::LittleEndian); }
  LittleEndian& Byte(int value) { return Put(quint8(value)); }
  LittleEndian& Word(int value) { return Put(quint16(value)); }
  LittleEndian& Long(qint64 value) { return Put(quint32(value)); }
  LittleEndian& Raw(const QByteArray& bytes) {
    stream_.writeRawData(bytes.constData(), static_cast<int>(bytes.size()));
    return *this;
  }
  const QByteArray& Bytes() const { return bytes_; }

 private:
  template <typename T>
  LittleEndian& Put(T value) {
    stream_ << value;
    return *this;
  }
  QByteArray bytes_;
  QDataStream stream_;
};

// Sixteen colours, red, green and blue each; a pixel's index runs along the diagonal, with a band
// across.
QColor Colour16(int i) { return QColor(40 + i * 12, 90 + i * 6, 160 - i * 4); }
QByteArray Palette16() {
  QByteArray palette;
  for (int i = 0; i < 16; ++i) palette.append(char(Colour16(i).red())).append(char(Colour16(i).green())).append(char(Colour16(i).blue()));
  return palette;
}
QByteArray Indices(const QSize& size) {
  QByteArray indices;
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) indices += char(y == size.height() / 2 ? 15 : (x + y) * 15 / (size.width() + size.height()));
  }
  return indices;
}

// The picture Indices stand for, in a palette of Colour16: what the hand-made GIFs code and the
// hand-made seeds must decode to.
QImage IndexedPicture(const QSize& size) {
  const QByteArray indices = Indices(size);
  QImage image(size, QImage::Format_Indexed8);
  for (int i = 0; i < 16; ++i) image.setColor(i, Colour16(i).rgb());
  for (int y = 0; y < size.height(); ++y) std::memcpy(image.scanLine(y), indices.constData() + qsizetype(y) * size.width(), size.width());
  return image;
}

QByteArray Gif87a() {
  LittleEndian gif;
  gif.Raw("GIF87a").Word(kSize.width()).Word(kSize.height()).Byte(0x80 | 0x30 | 3).Byte(0).Byte(0).Raw(Palette16());
  gif.Raw(",").Word(0).Word(0).Word(kSize.width()).Word(kSize.height()).Byte(0);
  return gif.Raw(GifImageData(IndexedPicture(kSize), 4)).Raw(";").Bytes();
}

// Looping, commented, two frames: the first with a transparent colour, the second smaller, with
// a table of its own, interlaced.
QByteArray Gif89a() {
  LittleEndian gif;
  gif.Raw("GIF89a").Word(kSize.width()).Word(kSize.height()).Byte(0x80 | 0x30 | 3).Byte(0).Byte(0).Raw(Palette16());
  gif.Raw("!\xff\x0bNETSCAPE2.0").Byte(3).Byte(1).Word(0).Byte(0);
  gif.Raw("!\xfe").Byte(5).Raw("seeds").Byte(0);
  gif.Raw("!\xf9").Byte(4).Byte(0x05).Word(10).Byte(0).Byte(0);
  gif.Raw(",").Word(0).Word(0).Word(kSize.width()).Word(kSize.height()).Byte(0);
  gif.Raw(GifImageData(IndexedPicture(kSize), 4));
  const QSize second(16, 12);
  QByteArray reversed = Palette16();
  std::reverse(reversed.begin(), reversed.end());
  gif.Raw("!\xf9").Byte(4).Byte(0x08).Word(10).Byte(0).Byte(0);
  gif.Raw(",").Word(8).Word(6).Word(second.width()).Word(second.height()).Byte(0x80 | 0x40 | 3).Raw(reversed);
  return gif.Raw(GifImageData(IndexedPicture(second), 4, true)).Raw(";").Bytes();
}

// `jpeg` (led by its start and a JFIF segment, as Qt writes it) with an Exif segment after them
// telling that it is to be turned a quarter clockwise: the reader turns it upright.
QByteArray TurnedByExif(const QByteArray& jpeg) {
  // The TIFF header (little-endian), one directory of one entry: orientation, a short, 6.
  LittleEndian exif;
  exif.Raw(QByteArray("Exif\0\0II", 8)).Word(42).Long(8).Word(1).Word(0x0112).Word(3).Long(1).Word(6).Word(0).Long(0);
  const qsizetype jfifEnd = 4 + (uchar(jpeg[4]) << 8 | uchar(jpeg[5]));
  const qsizetype length = exif.Bytes().size() + 2;
  return jpeg.left(jfifEnd) + QByteArray("\xff\xe1", 2) + char(length >> 8) + char(length & 0xff) + exif.Bytes() +
         jpeg.mid(jfifEnd);
}

// A cursor: the icon with its type 2 and each entry's planes and depth standing for the hot spot.
QByteArray AsCursor(QByteArray icon) {
  icon[2] = 2;
  icon[6 + 4] = 4;
  icon[6 + 6] = 3;
  return icon;
}

struct Seed {
  const char* name;
  QByteArray bytes;
  QImage expected = {};  // what it must decode to, where it is made by hand
};

QList<Seed> Seeds() {
  const QImage picture = Picture();
  const QImage opaque = Picture(kSize, QImage::Format_RGB32);
  const QImage grey = Picture(kSize, QImage::Format_Grayscale8);
  const QImage indexed = opaque.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
  const QImage icon = Picture(QSize(16, 16));
  QImage described = opaque;
  described.setText(QStringLiteral("Title"), QStringLiteral("Seed"));
  described.setText(QStringLiteral("Description"), QString(QStringLiteral("a gradient with a band across, ")).repeated(4));
  described.setColorSpace(QColorSpace::AdobeRgb);
  const PngHeader interlacedRgba{kSize, 8, 6, true};
  const PngHeader interlacedPalette{kSize, 4, 3, true};
  const PngHeader greyAlpha{kSize, 16, 4, false};
  return {
      {"baseline.jpg", Encoded(opaque, "JPEG")},
      {"progressive.jpg", ProgressiveJpeg(opaque)},
      {"grey.jpg", Encoded(grey, "JPEG")},
      {"exif-turned.jpg", TurnedByExif(Encoded(opaque, "JPEG"))},
      {"rgb.png", Encoded(opaque, "PNG")},
      {"rgba.png", Encoded(picture, "PNG")},
      {"grey.png", Encoded(grey, "PNG")},
      {"palette.png", Encoded(indexed, "PNG")},
      {"rgba16.png", Encoded(picture.convertToFormat(QImage::Format_RGBA64), "PNG")},
      {"text-profile.png", Encoded(described, "PNG")},
      {"interlaced-rgba.png", PngOf(interlacedRgba, ZlibOf(PngRows(interlacedRgba, 0x5a)))},
      {"interlaced-palette.png", PngOf(interlacedPalette, ZlibOf(PngRows(interlacedPalette, 0x3c)))},
      {"grey-alpha16.png", PngOf(greyAlpha, ZlibOf(PngRows(greyAlpha, 0x81)), CompressedTextChunk("Seed"))},
      {"87a.gif", Gif87a(), IndexedPicture(kSize)},
      {"89a.gif", Gif89a()},
      {"24bit.bmp", Encoded(opaque, "BMP")},
      {"palette.bmp", Encoded(indexed, "BMP")},
      {"rle8.bmp", RunLengthBmp(IndexedPicture(kSize)), IndexedPicture(kSize)},
      {"bmp.ico", Encoded(icon, "ICO")},
      {"png.ico", IconAround(Encoded(icon, "PNG"), 16)},
      {"bmp.cur", AsCursor(Encoded(icon, "ICO")), icon},
      {"png.cur", IconAround(Encoded(icon, "PNG"), 16, true)},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  platform::LimitPictureAllocations();
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  folder.mkpath(QStringLiteral("."));
  int failed = 0;
  for (const Seed& seed : Seeds()) {
    const QImage decoded = platform::DecodeImage(seed.bytes, platform::kServerPictureLimits);
    std::printf("%-24s %6lld bytes  %dx%d\n", seed.name, static_cast<long long>(seed.bytes.size()), decoded.width(),
                decoded.height());
    const QImage::Format format = QImage::Format_ARGB32;
    if (decoded.isNull() ||
        (!seed.expected.isNull() && decoded.convertToFormat(format) != seed.expected.convertToFormat(format))) {
      std::fprintf(stderr, "%s: %s\n", seed.name, decoded.isNull() ? "not decoded" : "not the picture it was made of");
      ++failed;
      continue;
    }
    QFile file(folder.filePath(QString::fromLatin1(seed.name)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(seed.bytes) != seed.bytes.size()) ++failed;
  }
  return failed == 0 ? 0 : 1;
}
