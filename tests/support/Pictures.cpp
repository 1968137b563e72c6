#include "tests/support/Pictures.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
// After <cstdio>: libjpeg's header names FILE and size_t without declaring them.
#include <jpeglib.h>

namespace testing_support {

QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

QImage Gradient(const QSize& size) {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, size.width(), size.height());
  gradient.setColorAt(0, QColor(40, 90, 160));
  gradient.setColorAt(1, QColor(220, 180, 90));
  painter.fillRect(image.rect(), gradient);
  return image;
}

namespace {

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

namespace {

// Appends the JPEG segment `marker` holding `body`, its length before it.
void AppendJpegSegment(QByteArray& jpeg, uchar marker, const QByteArray& body) {
  jpeg += '\xff';
  jpeg += static_cast<char>(marker);
  jpeg += static_cast<char>((body.size() + 2) >> 8);
  jpeg += static_cast<char>((body.size() + 2) & 0xff);
  jpeg += body;
}

// A frame header's sides: the height, then the width, two bytes each.
QByteArray JpegSides(const QSize& size) {
  QByteArray sides;
  for (const int side : {size.height(), size.width()}) {
    sides += static_cast<char>(side >> 8);
    sides += static_cast<char>(side & 0xff);
  }
  return sides;
}

}  // namespace

QByteArray FlatJpeg(const QSize& size, int components, int sampling, bool progressive) {
  // Every block flat: the tables code a DC difference of 0 and the end of a block in one bit each.
  // A progressive picture holds only its first scan, of every component's DC coefficients.
  QByteArray jpeg("\xff\xd8", 2);
  AppendJpegSegment(jpeg, 0xdb, QByteArray(1, '\0') + QByteArray(64, '\1'));
  if (components == 1) sampling = 1;
  // The frame: precision, height, width, then each component's id, sampling and table; the scan
  // its components with their tables, then its band and refinement.
  QByteArray frame = QByteArray(1, '\x08') + JpegSides(size) + QByteArray(1, static_cast<char>(components));
  QByteArray scan(1, static_cast<char>(components));
  for (int id = 1; id <= components; ++id) {
    const int factor = id == 1 ? sampling : 1;
    frame += QByteArray(1, static_cast<char>(id)) + QByteArray(1, static_cast<char>(factor << 4 | factor)) + QByteArray(1, '\0');
    scan += QByteArray(1, static_cast<char>(id)) + QByteArray(1, '\0');
  }
  AppendJpegSegment(jpeg, progressive ? 0xc2 : 0xc0, frame);
  const QByteArray oneCodeOfOneBit = QByteArray(1, '\1') + QByteArray(15, '\0') + QByteArray(1, '\0');
  AppendJpegSegment(jpeg, 0xc4, QByteArray(1, '\x00') + oneCodeOfOneBit);
  if (!progressive) AppendJpegSegment(jpeg, 0xc4, QByteArray(1, '\x10') + oneCodeOfOneBit);
  AppendJpegSegment(jpeg, 0xda, scan + QByteArray(1, '\0') + QByteArray(1, progressive ? '\0' : '\x3f') + QByteArray(1, '\0'));
  // A scan of several components codes them by units of the first's blocks and the others' one.
  const qint64 unitSide = 8 * sampling;
  const qint64 units = ((size.width() + unitSide - 1) / unitSide) * ((size.height() + unitSide - 1) / unitSide);
  const qint64 bits = (progressive ? 1 : 2) * units * (sampling * sampling + components - 1);
  jpeg += QByteArray(bits / 8, '\0');
  if (bits % 8 != 0) jpeg += static_cast<char>(0xff >> (bits % 8));  // the last byte filled with ones
  return jpeg + QByteArray("\xff\xd9", 2);
}

QByteArray WithSegments(const QByteArray& jpeg, uchar marker, qint64 bytes) {
  constexpr qsizetype kLongestBody = 0xffff - 2;
  QByteArray segments;
  segments.reserve(bytes);
  const QByteArray body(kLongestBody, marker == 0xfe ? 'c' : '\0');
  while (bytes >= 4 + 1) {
    const qsizetype length = std::min<qint64>(kLongestBody, bytes - 4);
    AppendJpegSegment(segments, marker, body.left(length));
    bytes -= 4 + length;
  }
  return jpeg.left(2) + segments + jpeg.mid(2);
}

QByteArray PhoneExif() {
  // "II", 42, the first directory at 8. Directory 0: maker, model, orientation (1, upright), time;
  // directory 1: the thumbnail, a JPEG at an offset, of a length. Values longer than four bytes lie
  // after the directories.
  const QByteArray maker("Tirranel Optics\0", 16);
  const QByteArray model("TO-7\0", 5);
  const QByteArray time("2024:05:17 09:41:27\0", 20);
  const QByteArray thumbnail = Encoded(Gradient({160, 120}), "JPEG");
  constexpr quint32 kFirst = 8;
  constexpr quint32 kEntries0 = 4;
  constexpr quint32 kEntries1 = 3;
  const quint32 second = kFirst + 2 + 12 * kEntries0 + 4;
  const quint32 values = second + 2 + 12 * kEntries1 + 4;
  QByteArray tiff("II\x2a\0", 4);
  auto word = [&tiff](quint16 value) {
    tiff.append(static_cast<char>(value & 0xff)).append(static_cast<char>(value >> 8));
  };
  auto longWord = [&](quint32 value) {
    word(static_cast<quint16>(value & 0xffff));
    word(static_cast<quint16>(value >> 16));
  };
  auto entry = [&](quint16 tag, quint16 type, quint32 count, quint32 value) {
    word(tag);
    word(type);
    longWord(count);
    longWord(value);
  };
  constexpr quint16 kAscii = 2;
  constexpr quint16 kShort = 3;
  constexpr quint16 kLong = 4;
  longWord(kFirst);
  word(kEntries0);
  quint32 at = values;
  entry(0x010f, kAscii, static_cast<quint32>(maker.size()), at);
  at += static_cast<quint32>(maker.size());
  entry(0x0110, kAscii, static_cast<quint32>(model.size()), at);
  at += static_cast<quint32>(model.size());
  entry(0x0112, kShort, 1, 1);
  entry(0x0132, kAscii, static_cast<quint32>(time.size()), at);
  at += static_cast<quint32>(time.size());
  longWord(second);
  word(kEntries1);
  entry(0x0103, kShort, 1, 6);  // compressed: JPEG
  entry(0x0201, kLong, 1, at);
  entry(0x0202, kLong, 1, static_cast<quint32>(thumbnail.size()));
  longWord(0);
  return tiff + maker + model + time + thumbnail;
}

QByteArray PhoneXmp() {
  QByteArray xmp(
      "<?xpacket begin=\"\xef\xbb\xbf\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
      "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:CreatorTool=\"TO-7 camera\"/>"
      "</rdf:RDF></x:xmpmeta>");
  xmp += QByteArray(2048, ' ');  // the padding a packet keeps for edits
  return xmp + "<?xpacket end=\"w\"?>";
}

QByteArray PhonePhoto(const QImage& image, qint64 extendedXmp) {
  QByteArray segments;
  AppendJpegSegment(segments, 0xe1, QByteArray("Exif\0\0", 6) + PhoneExif());
  AppendJpegSegment(segments, 0xe1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) + PhoneXmp());
  AppendJpegSegment(segments, 0xe2, QByteArray("ICC_PROFILE\0\x01\x01", 14) + QColorSpace(QColorSpace::DisplayP3).iccProfile());
  // Extended XMP: its signature, the digest of the whole (32 hex digits), its length and where
  // this part lies in it, then the part.
  constexpr qint64 kPart = 65000;
  const QByteArray signature("http://ns.adobe.com/xmp/extension/\0", 35);
  const QByteArray digest("0123456789ABCDEF0123456789ABCDEF");
  for (qint64 offset = 0; offset < extendedXmp; offset += kPart) {
    QByteArray sizes(8, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(extendedXmp), sizes.data());
    qToBigEndian<quint32>(static_cast<quint32>(offset), sizes.data() + 4);
    AppendJpegSegment(segments, 0xe1, signature + digest + sizes + QByteArray(std::min(kPart, extendedXmp - offset), 'd'));
  }
  const QByteArray jpeg = Encoded(image, "JPEG");
  // Qt writes a JFIF segment first; a phone's EXIF takes its place.
  const qsizetype jfifEnd = 4 + (uchar(jpeg[4]) << 8 | uchar(jpeg[5]));
  return jpeg.left(2) + segments + jpeg.mid(jfifEnd);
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

QByteArray ProgressiveJpeg(const QImage& image, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "JPEG");
  writer.setQuality(quality);
  writer.setProgressiveScanWrite(true);
  writer.write(image);
  return bytes;
}

QList<JpegSegment> JpegSegments(const QByteArray& jpeg) {
  const auto at = [&jpeg](qsizetype i) { return static_cast<uchar>(jpeg[i]); };
  // FF, the marker, a length counting itself. A scan's header (FF DA) is followed by its coded
  // data, which runs to the next marker that is not a restart (FF 00 is a coded FF).
  QList<JpegSegment> segments;
  qsizetype i = 2;
  while (i + 4 <= jpeg.size() && at(i) == 0xff && at(i + 1) != 0xd9) {
    const uchar marker = at(i + 1);
    const qsizetype coded = i + 2 + (at(i + 2) << 8 | at(i + 3));
    qsizetype end = std::min(coded, jpeg.size());
    if (marker == 0xda) {
      while (end + 1 < jpeg.size() && !(at(end) == 0xff && at(end + 1) != 0 && (at(end + 1) & 0xf8) != 0xd0)) ++end;
    }
    segments.append({marker, i, coded, end});
    i = end;
  }
  return segments;
}

QByteArray WithScanRepeated(const QByteArray& jpeg, int repeats) {
  const auto at = [&jpeg](qsizetype i) { return static_cast<uchar>(jpeg[i]); };
  // The code tables a scan was coded with (FF C4) come just before it, and are repeated with it.
  qsizetype tablesAt = -1;
  qsizetype smallestAt = -1;
  qsizetype smallestSize = 0;
  int firstComponent = -1;
  const QList<JpegSegment> segments = JpegSegments(jpeg);
  for (const JpegSegment& segment : segments) {
    if (segment.marker == 0xc2 && firstComponent < 0) firstComponent = at(segment.at + 10);  // the first component's id
    if (segment.marker == 0xc4 && tablesAt < 0) tablesAt = segment.at;
    if (segment.marker != 0xda) {
      if (segment.marker != 0xc4) tablesAt = -1;
      continue;
    }
    // The scan header: count of components, each id and tables, then start and end of the band.
    const int components = at(segment.at + 4);
    const int id = at(segment.at + 5);
    const int bandStart = at(segment.at + 5 + 2 * components);
    const qsizetype start = tablesAt >= 0 ? tablesAt : segment.at;
    tablesAt = -1;
    if (components == 1 && id == firstComponent && bandStart > 0 && (smallestAt < 0 || segment.end - start < smallestSize)) {
      smallestAt = start;
      smallestSize = segment.end - start;
    }
  }
  const qsizetype end = segments.isEmpty() ? -1 : segments.last().end;
  if (smallestAt < 0 || end < 0 || jpeg.mid(end, 2) != QByteArray("\xff\xd9", 2)) return {};
  return jpeg.left(end) + jpeg.mid(smallestAt, smallestSize).repeated(repeats) + jpeg.mid(end);
}

QByteArray WithJfifRevision(const QByteArray& jpeg, int major, int minor) {
  for (const JpegSegment& segment : JpegSegments(jpeg)) {
    if (segment.marker != 0xe0 || jpeg.mid(segment.at + 4, 5) != QByteArray("JFIF\0", 5)) continue;
    QByteArray revised = jpeg;
    revised[segment.at + 9] = static_cast<char>(major);
    revised[segment.at + 10] = static_cast<char>(minor);
    return revised;
  }
  return {};
}

QByteArray WithBytesBefore(const QByteArray& jpeg, uchar marker, const QByteArray& bytes) {
  for (const JpegSegment& segment : JpegSegments(jpeg)) {
    if (segment.marker == marker) return QByteArray(jpeg).insert(segment.at, bytes);
  }
  return {};
}

QByteArray WithZerosInScan(const QByteArray& jpeg, double fraction, qsizetype count) {
  for (const JpegSegment& segment : JpegSegments(jpeg)) {
    if (segment.marker != 0xda) continue;
    const qsizetype from = segment.coded + static_cast<qsizetype>(fraction * (segment.end - segment.coded));
    QByteArray zeroed = jpeg;
    zeroed.replace(from, std::min(count, segment.end - from), QByteArray(std::min(count, segment.end - from), '\0'));
    return zeroed;
  }
  return {};
}

QByteArray WithScansDropped(const QByteArray& jpeg, const QList<int>& dropped) {
  QByteArray kept = jpeg;
  const QList<JpegSegment> segments = JpegSegments(jpeg);
  int scan = -1;
  // From the last, so that the places of those before stay.
  for (auto segment = segments.crbegin(); segment != segments.crend(); ++segment) {
    if (segment->marker != 0xda) continue;
    int number = 0;
    for (const JpegSegment& other : segments) number += other.marker == 0xda && other.at < segment->at;
    if (dropped.contains(number)) kept.remove(segment->at, segment->end - segment->at);
    scan = std::max(scan, number);
  }
  return scan >= 0 ? kept : QByteArray();
}

QByteArray WithExifOrientation(const QByteArray& jpeg, int orientation) {
  // APP1 "Exif": a big-endian TIFF header and one IFD entry, Orientation (0x0112), SHORT.
  QByteArray exif("Exif\0\0MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\0\0\0\0\0\0\0", 32);
  exif[25] = static_cast<char>(orientation);
  return QByteArray(jpeg).insert(2, QByteArray("\xff\xe1\0\x22", 4) + exif);
}

QByteArray WithByteFlipped(const QByteArray& jpeg, qsizetype at) {
  QByteArray flipped = jpeg;
  flipped[at] = static_cast<char>(~static_cast<uchar>(jpeg[at]));
  return flipped;
}

namespace {

// `rgb` written by libjpeg itself as `colourSpace` (JCS_YCbCr, JCS_CMYK or JCS_YCCK) from rows of
// `channels` (3: RGB; 4: CMYK) that `row` fills for each line, at quality 90, baseline or with
// libjpeg's simple progression; sampled as libjpeg does by default (a YCbCr or YCCK picture's colour
// halved each way), or with `wholeColour` none of its components subsampled.
QByteArray WrittenByLibjpeg(const QImage& rgb, int channels, J_COLOR_SPACE colourSpace, bool progressive, bool wholeColour,
                            const std::function<void(const QRgb* pixels, JSAMPLE* row)>& row) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  jpeg_mem_dest(&info, &out, &outSize);
  info.image_width = static_cast<JDIMENSION>(rgb.width());
  info.image_height = static_cast<JDIMENSION>(rgb.height());
  info.input_components = channels;
  info.in_color_space = channels == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_colorspace(&info, colourSpace);
  jpeg_set_quality(&info, 90, TRUE);
  for (int i = 0; wholeColour && i < info.num_components; ++i) info.comp_info[i].h_samp_factor = info.comp_info[i].v_samp_factor = 1;
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> line(static_cast<size_t>(rgb.width()) * channels);
  for (int y = 0; y < rgb.height(); ++y) {
    row(reinterpret_cast<const QRgb*>(rgb.constScanLine(y)), line.data());
    JSAMPROW rows[] = {line.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  const QByteArray bytes(reinterpret_cast<const char*>(out), static_cast<qsizetype>(outSize));
  std::free(out);
  return bytes;
}

}  // namespace

QByteArray CmykJpeg(const QImage& image, bool ycck, bool progressive) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  return WrittenByLibjpeg(rgb, 4, ycck ? JCS_YCCK : JCS_CMYK, progressive, false, [&rgb](const QRgb* pixels, JSAMPLE* row) {
    for (int x = 0; x < rgb.width(); ++x) {
      // Inverted: 255 is no ink. The key is what the brightest channel leaves.
      const int k = std::max({qRed(pixels[x]), qGreen(pixels[x]), qBlue(pixels[x])});
      const auto ink = [k](int channel) { return static_cast<JSAMPLE>(k == 0 ? 0 : channel * 255 / k); };
      JSAMPLE* cmyk = row + x * 4;
      cmyk[0] = ink(qRed(pixels[x]));
      cmyk[1] = ink(qGreen(pixels[x]));
      cmyk[2] = ink(qBlue(pixels[x]));
      cmyk[3] = static_cast<JSAMPLE>(k);
    }
  });
}

QByteArray FullColourJpeg(const QImage& image, bool progressive) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  return WrittenByLibjpeg(rgb, 3, JCS_YCbCr, progressive, true, [&rgb](const QRgb* pixels, JSAMPLE* row) {
    for (int x = 0; x < rgb.width(); ++x) {
      row[3 * x] = static_cast<JSAMPLE>(qRed(pixels[x]));
      row[3 * x + 1] = static_cast<JSAMPLE>(qGreen(pixels[x]));
      row[3 * x + 2] = static_cast<JSAMPLE>(qBlue(pixels[x]));
    }
  });
}

namespace {

// libjpeg's state while DecodedByLibjpeg decodes, out of the frame its long jump returns to.
struct ReferenceDecode {
  jpeg_error_mgr errors;  // first: libjpeg hands its methods a pointer to it
  std::jmp_buf failed;
  jpeg_decompress_struct info;
  std::vector<JSAMPLE> row;
  JpegDecoderTells tells;
};

QString MessageOf(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX] = {};
  info->err->format_message(info, message);
  return QString::fromLatin1(message);
}

void Run(ReferenceDecode& d, const QByteArray& jpeg) {
  if (setjmp(d.failed)) return;
  jpeg_create_decompress(&d.info);
  jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(jpeg.constData()), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&d.info, TRUE);
  jpeg_start_decompress(&d.info);
  d.row.resize(size_t(d.info.output_width) * d.info.output_components);
  JSAMPROW rows[] = {d.row.data()};
  while (d.info.output_scanline < d.info.output_height) jpeg_read_scanlines(&d.info, rows, 1);
  jpeg_finish_decompress(&d.info);
}

}  // namespace

JpegDecoderTells DecodedByLibjpeg(const QByteArray& jpeg) {
  auto d = std::make_unique<ReferenceDecode>();
  d->info.err = jpeg_std_error(&d->errors);
  d->errors.error_exit = [](j_common_ptr info) {
    auto* d = reinterpret_cast<ReferenceDecode*>(info->err);
    d->tells.error = MessageOf(info);
    std::longjmp(d->failed, 1);
  };
  d->errors.emit_message = [](j_common_ptr info, int level) {
    if (level < 0) reinterpret_cast<ReferenceDecode*>(info->err)->tells.warnings.append(MessageOf(info));
  };
  Run(*d, jpeg);
  jpeg_destroy_decompress(&d->info);
  return d->tells;
}

QByteArray ZlibOf(const QByteArray& bytes, qint64 zeros, int level, int strategy, qsizetype blockBytes) {
  z_stream stream{};
  deflateInit2(&stream, level, Z_DEFLATED, MAX_WBITS, 8, strategy);
  QByteArray out;
  char chunk[1 << 16];
  auto feed = [&](const char* input, qsizetype length, int flush) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input));
    stream.avail_in = static_cast<uInt>(length);
    do {
      stream.next_out = reinterpret_cast<Bytef*>(chunk);
      stream.avail_out = sizeof chunk;
      deflate(&stream, flush);
      out.append(chunk, sizeof chunk - stream.avail_out);
    } while (stream.avail_out == 0);
  };
  const qsizetype step = blockBytes > 0 ? blockBytes : std::max<qsizetype>(1, bytes.size());
  for (qsizetype at = 0; at < bytes.size(); at += step) {
    feed(bytes.constData() + at, std::min(step, bytes.size() - at), blockBytes > 0 ? Z_FULL_FLUSH : Z_NO_FLUSH);
  }
  const QByteArray piece(1 << 20, '\0');
  for (qint64 left = zeros; left > 0; left -= piece.size()) feed(piece.constData(), std::min<qint64>(left, piece.size()), Z_NO_FLUSH);
  feed(nullptr, 0, Z_FINISH);
  deflateEnd(&stream);
  return out;
}

QByteArray PngChunk(const QByteArray& type, const QByteArray& data) {
  QByteArray chunk(4, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(data.size()), chunk.data());
  chunk += type + data;
  const QByteArray crc(4, '\0');
  chunk += crc;
  qToBigEndian<quint32>(static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(chunk.constData() + 4), data.size() + 4)),
                        chunk.data() + chunk.size() - 4);
  return chunk;
}

QByteArray PngStart(const PngHeader& header) {
  QByteArray ihdr(13, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(header.size.width()), ihdr.data());
  qToBigEndian<quint32>(static_cast<quint32>(header.size.height()), ihdr.data() + 4);
  ihdr[8] = static_cast<char>(header.bitDepth);
  ihdr[9] = static_cast<char>(header.colourType);
  ihdr[12] = header.interlaced ? 1 : 0;
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  png += PngChunk("IHDR", ihdr);
  if (header.colourType == 3) {
    QByteArray palette;
    for (int grey = 0; grey < 256; ++grey) palette += QByteArray(3, static_cast<char>(grey));
    png += PngChunk("PLTE", palette.left(3 << header.bitDepth));
  }
  return png;
}

QByteArray PngOf(const PngHeader& header, const QByteArray& zlib, const QByteArray& chunks) {
  return PngStart(header) + chunks + PngChunk("IDAT", zlib) + PngChunk("IEND", {});
}

QByteArray PngTelling(quint32 width, quint32 height, int bitDepth, int colourType, bool interlaced) {
  QByteArray ihdr(13, '\0');
  qToBigEndian<quint32>(width, ihdr.data());
  qToBigEndian<quint32>(height, ihdr.data() + 4);
  ihdr[8] = static_cast<char>(bitDepth);
  ihdr[9] = static_cast<char>(colourType);
  ihdr[12] = interlaced ? 1 : 0;
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr) + PngChunk("IDAT", ZlibOf(QByteArray(9, '\0'))) +
         PngChunk("IEND", {});
}

QByteArray ChunkTelling(const QByteArray& type, quint32 told, const QByteArray& data) {
  QByteArray chunk(4, '\0');
  qToBigEndian<quint32>(told, chunk.data());
  return chunk + type + data;
}

QByteArray PngRows(const PngHeader& header, uchar pixel) {
  static const int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
  const qint64 bits = qint64(kChannels[header.colourType]) * header.bitDepth;
  const qint64 width = header.size.width();
  const qint64 height = header.size.height();
  QByteArray rows;
  auto pass = [&](qint64 columns, qint64 lines) {
    if (columns <= 0 || lines <= 0) return;
    const QByteArray row = QByteArray(1, '\0') + QByteArray((columns * bits + 7) / 8, static_cast<char>(pixel));
    rows += row.repeated(lines);
  };
  if (!header.interlaced) {
    pass(width, height);
    return rows;
  }
  // Adam7: each pass's first column and row, and its steps across and down.
  static const int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                    {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  for (const auto& p : kPasses) pass((width - p[0] + p[2] - 1) / p[2], (height - p[1] + p[3] - 1) / p[3]);
  return rows;
}

QByteArray CompressedTextChunk(const QByteArray& text, qint64 zeros) {
  // The keyword, its end, the compression method (0, deflate), the text.
  return PngChunk("zTXt", QByteArray("Comment\0\0", 9) + ZlibOf(text, zeros));
}

QByteArray CompressedInternationalTextChunk(const QByteArray& text, qint64 zeros) {
  // The keyword and its end, compressed (1) by deflate (0), an empty language tag and translated
  // keyword, the text.
  return PngChunk("iTXt", QByteArray("Comment\0\1\0\0\0", 12) + ZlibOf(text, zeros));
}

QByteArray ProfileChunk(const QByteArray& profile, qint64 zeros) {
  // A profile's header starts with its length.
  QByteArray grown = profile;
  if (grown.size() >= 4) qToBigEndian<quint32>(static_cast<quint32>(profile.size() + zeros), grown.data());
  return PngChunk("iCCP", QByteArray("ICC profile\0\0", 13) + ZlibOf(grown, zeros));
}

QByteArray ArithmeticJpeg(const QSize& size, int components, int scans) {
  QByteArray jpeg("\xff\xd8", 2);
  // One quantisation table of ones.
  AppendJpegSegment(jpeg, 0xdb, QByteArray(1, '\0') + QByteArray(64, '\1'));
  // The frame (SOF10, progressive, arithmetic): precision, height, width, then each component's
  // id, sampling (1 x 1) and table.
  QByteArray frame = QByteArray(1, '\x08') + JpegSides(size);
  frame += static_cast<char>(components);
  QByteArray scan(1, static_cast<char>(components));
  for (int id = 1; id <= components; ++id) {
    frame += QByteArray(1, static_cast<char>(id)) + QByteArray("\x11\0", 2);
    scan += QByteArray(1, static_cast<char>(id)) + QByteArray(1, '\0');
  }
  AppendJpegSegment(jpeg, 0xca, frame);
  // Each scan: its components with their tables, then the band (0 to 0: DC) and no refinement.
  scan += QByteArray(3, '\0');
  for (int i = 0; i < scans; ++i) AppendJpegSegment(jpeg, 0xda, scan);
  return jpeg + QByteArray("\xff\xd9", 2);
}

namespace {

// LZW codes as a GIF decoder reads them: least significant bit first, as wide as the decoder's
// code table asks (it grows a bit once the table passes a power of two, up to 12; a clear code
// starts it over). The image data: the minimum code size, the codes in sub-blocks of at most 255
// bytes, an empty sub-block.
class GifCodes {
 public:
  static constexpr int kTableSize = 4096;
  explicit GifCodes(int minCodeSize) : min_(minCodeSize) { Restart(); }
  int ClearCode() const { return 1 << min_; }
  int EndCode() const { return ClearCode() + 1; }
  // The code the decoder's next table entry gets.
  int NextEntry() const { return next_; }
  // Sends `code`; false once the decoder's table is full.
  bool Put(int code) {
    accum_ |= quint64(code) << bits_;
    bits_ += width_;
    while (bits_ >= 8) {
      codes_ += static_cast<char>(accum_ & 0xff);
      accum_ >>= 8;
      bits_ -= 8;
    }
    if (code == ClearCode()) {
      Restart();
    } else if (first_) {
      first_ = false;  // the first code after a clear makes no entry
    } else if (next_ < kTableSize) {
      ++next_;
      if (next_ == 1 << width_ && width_ < 12) ++width_;
    }
    return next_ < kTableSize;
  }
  qsizetype Size() const { return codes_.size(); }
  QByteArray ImageData() {
    if (bits_ > 0) codes_ += static_cast<char>(accum_ & 0xff);
    accum_ = 0;
    bits_ = 0;
    QByteArray data(1, static_cast<char>(min_));
    for (qsizetype at = 0; at < codes_.size(); at += 255) {
      const QByteArray block = codes_.mid(at, 255);
      data += static_cast<char>(block.size());
      data += block;
    }
    return data + QByteArray(1, '\0');
  }

 private:
  void Restart() {
    width_ = min_ + 1;
    next_ = ClearCode() + 2;
    first_ = true;
  }
  int min_;
  int width_ = 0;
  int next_ = 0;
  bool first_ = true;
  quint64 accum_ = 0;
  int bits_ = 0;
  QByteArray codes_;
};

// A GIF89a of one frame of `size` filling the screen, with the global colour table `colours`
// (padded to a power of two, at least 4) and the frame's image data from `code`, given the
// minimum code size.
QByteArray GifFile(const QSize& size, QList<QRgb> colours, bool interlaced,
                   const std::function<QByteArray(int minCodeSize)>& code) {
  int tableBits = 2;
  while ((1 << tableBits) < colours.size()) ++tableBits;
  colours.resize(1 << tableBits);
  QByteArray gif("GIF89a");
  auto word = [&gif](int value) {
    gif += static_cast<char>(value & 0xff);
    gif += static_cast<char>((value >> 8) & 0xff);
  };
  word(size.width());
  word(size.height());
  gif += static_cast<char>(0x80 | (7 << 4) | (tableBits - 1));
  gif += QByteArray(2, '\0');
  for (const QRgb colour : colours) {
    for (const int part : {qRed(colour), qGreen(colour), qBlue(colour)}) gif += static_cast<char>(part);
  }
  gif += ',';
  word(0);
  word(0);
  word(size.width());
  word(size.height());
  gif += static_cast<char>(interlaced ? 0x40 : 0);
  return gif + code(tableBits) + QByteArray(1, ';');
}

}  // namespace

QByteArray GifImageData(const QImage& indexed, int minCodeSize, bool interlaced, int literalsBetweenClears) {
  // Rows in the order they are sent: interlaced, every eighth from 0, from 4, every fourth from 2,
  // every second from 1.
  QList<int> rows;
  if (interlaced) {
    for (const auto& [first, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}}) {
      for (int y = first; y < indexed.height(); y += step) rows << y;
    }
  } else {
    for (int y = 0; y < indexed.height(); ++y) rows << y;
  }
  GifCodes codes(minCodeSize);
  codes.Put(codes.ClearCode());
  if (literalsBetweenClears > 0) {
    int sent = 0;
    for (const int y : rows) {
      for (int x = 0; x < indexed.width(); ++x) {
        if (sent++ == literalsBetweenClears) {
          codes.Put(codes.ClearCode());
          sent = 1;
        }
        codes.Put(indexed.constScanLine(y)[x]);
      }
    }
  } else {
    // Strings known so far: the code of a known string followed by a byte, marked by the
    // table's generation (a clear code starts a new one).
    std::vector<quint32> generation(GifCodes::kTableSize * 256, 0);
    std::vector<quint16> entry(GifCodes::kTableSize * 256);
    quint32 current = 1;
    int string = -1;
    for (const int y : rows) {
      for (int x = 0; x < indexed.width(); ++x) {
        const uchar pixel = indexed.constScanLine(y)[x];
        if (string < 0) {
          string = pixel;
          continue;
        }
        const std::size_t key = std::size_t(string) * 256 + pixel;
        if (generation[key] == current) {
          string = entry[key];
          continue;
        }
        if (codes.Put(string)) {
          // The entry the decoder makes of this string and the next one's first pixel.
          generation[key] = current;
          entry[key] = static_cast<quint16>(codes.NextEntry());
        } else {
          codes.Put(codes.ClearCode());
          ++current;
        }
        string = pixel;
      }
    }
    if (string >= 0) codes.Put(string);
  }
  codes.Put(codes.EndCode());
  return codes.ImageData();
}

QByteArray RunLengthBmp(const QImage& indexed) {
  QByteArray data;
  auto pair = [&data](int first, int second) { data.append(static_cast<char>(first)).append(static_cast<char>(second)); };
  for (int y = indexed.height() - 1; y >= 0; --y) {  // bottom up
    const QByteArray row(reinterpret_cast<const char*>(indexed.constScanLine(y)), indexed.width());
    qsizetype x = 0;
    while (x < row.size() - 4) {
      int run = 1;
      while (x + run < row.size() - 4 && row[x + run] == row[x] && run < 255) ++run;
      pair(run, row[x]);
      x += run;
    }
    pair(0, 4);
    data.append(row.right(4));
    pair(0, 0);
  }
  pair(0, 1);
  QByteArray palette;  // blue, green, red, 0
  for (const QRgb colour : indexed.colorTable()) {
    palette.append(static_cast<char>(qBlue(colour))).append(static_cast<char>(qGreen(colour))).append(static_cast<char>(qRed(colour))).append('\0');
  }
  constexpr int kHeaders = 14 + 40;
  QByteArray bmp(kHeaders, '\0');
  auto* head = reinterpret_cast<uchar*>(bmp.data());
  const auto colours = static_cast<quint32>(indexed.colorCount());
  head[0] = 'B';
  head[1] = 'M';
  qToLittleEndian<quint32>(static_cast<quint32>(kHeaders + palette.size() + data.size()), head + 2);
  qToLittleEndian<quint32>(static_cast<quint32>(kHeaders + palette.size()), head + 10);
  // The information header: its size, width, height, planes, bits a pixel, compression (RLE8), the
  // data's size, the resolution, the colours used and important.
  qToLittleEndian<quint32>(40, head + 14);
  qToLittleEndian<qint32>(indexed.width(), head + 18);
  qToLittleEndian<qint32>(indexed.height(), head + 22);
  qToLittleEndian<quint16>(1, head + 26);
  qToLittleEndian<quint16>(8, head + 28);
  qToLittleEndian<quint32>(1, head + 30);
  qToLittleEndian<quint32>(static_cast<quint32>(data.size()), head + 34);
  qToLittleEndian<quint32>(2835, head + 38);
  qToLittleEndian<quint32>(2835, head + 42);
  qToLittleEndian<quint32>(colours, head + 46);
  qToLittleEndian<quint32>(colours, head + 50);
  return bmp + palette + data;
}

QByteArray GifOf(const QImage& image, bool interlaced, int literalsBetweenClears) {
  const QImage indexed = image.format() == QImage::Format_Indexed8 ? image : image.convertToFormat(QImage::Format_Indexed8);
  return GifFile(indexed.size(), indexed.colorTable(), interlaced, [&](int minCodeSize) {
    return GifImageData(indexed, minCodeSize, interlaced, literalsBetweenClears);
  });
}

QByteArray GifRepeatingItsLongestString(qint64 dataBytes, const QSize& size) {
  return GifFile(size, {qRgb(0, 0, 0), qRgb(255, 255, 255)}, false, [&](int minCodeSize) {
    GifCodes codes(minCodeSize);
    codes.Put(codes.ClearCode());
    codes.Put(0);
    // Each code the one the table is about to hold: the string before it and its first pixel
    // again, one longer each time, until the table is full; then its last, longest entry.
    while (codes.Put(codes.NextEntry())) {
    }
    while (codes.Size() < dataBytes) codes.Put(GifCodes::kTableSize - 1);
    codes.Put(codes.EndCode());
    return codes.ImageData();
  });
}

}  // namespace testing_support
