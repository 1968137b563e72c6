#include "platform/core/pictures/BmpJudge.h"

#include <QByteArray>
#include <QSize>
#include <QtEndian>
#include <limits>

#include "platform/core/pictures/ForwardBytes.h"
#include "platform/core/pictures/Refusals.h"

namespace platform::pictures {

namespace {

// A BMP: a file header of 14 bytes ("BM", the file's size, two reserved words, where the pixels
// start), then an information header led by its own size: 12 bytes in the oldest (width, height,
// planes and bits a pixel, two bytes each), 40 or more in the others (width and height in four
// bytes, signed, the height negative for rows top down; planes, bits a pixel, the compression),
// then a colour table, then the pixels: rows of whole four-byte words, or runs (RLE8, RLE4).
constexpr qint64 kBmpFileHeaderBytes = 14;
enum Compression : quint32 { kPlain = 0, kRuns8 = 1, kRuns4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

// The most bytes an honest BMP of `size` takes: four bytes a pixel (the most Qt's decoder reads),
// a row padded to whole words, and the metadata a photo carries (a colour profile).
qint64 MostBmpBytes(const QSize& size) {
  return 4 * qint64(size.width()) * size.height() + 4 * qint64(size.height()) + kMostMetadataBytes + kHeldSlackBytes;
}

// Whether runs coded in `bitsEachPixel` (8 or 4) from the start of `bytes` reach their
// end-of-bitmap before the bytes end. Two bytes at a time: a count and a pixel (or two), or zero
// and an escape: the end of a line (0), of the bitmap (1), a move (2, then two bytes), or a stretch
// of so many pixels as they are, padded to a whole word of two bytes.
bool RunsEnd(ForwardBytes& bytes, int bitsEachPixel) {
  uchar pair[2];
  while (bytes.Read(pair, 2)) {
    if (pair[0] != 0 || pair[1] == 0) continue;
    if (pair[1] == 1) return true;
    const qint64 stretch = pair[1] == 2 ? 2 : bitsEachPixel == 8 ? pair[1] : (pair[1] + 1) / 2;
    if (!bytes.Skip(stretch + stretch % 2)) return false;
  }
  return false;
}

}  // namespace

QString BmpRefusal(QIODevice& device, const PictureLimits& limits) {
  if (!limits.whole && !limits.heldToPixels) return {};
  const QByteArray head = ReadAt(device, 0, kBmpFileHeaderBytes + 4 + 16);
  if (head.size() < kBmpFileHeaderBytes + 4 + 12) return {};
  const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
  const quint32 pixelsAt = qFromLittleEndian<quint32>(bytes + 10);
  const quint32 headerBytes = qFromLittleEndian<quint32>(bytes + 14);
  qint64 width = 0;
  qint64 height = 0;
  int bitsEachPixel = 0;
  quint32 compression = kPlain;
  if (headerBytes == 12) {
    width = qFromLittleEndian<quint16>(bytes + 18);
    height = qFromLittleEndian<quint16>(bytes + 20);
    bitsEachPixel = qFromLittleEndian<quint16>(bytes + 24);
  } else if (headerBytes >= 40 && head.size() >= kBmpFileHeaderBytes + 20) {
    width = qFromLittleEndian<qint32>(bytes + 18);
    height = qFromLittleEndian<qint32>(bytes + 22);
    bitsEachPixel = qFromLittleEndian<quint16>(bytes + 28);
    compression = qFromLittleEndian<quint32>(bytes + 30);
  } else {
    return {};
  }
  const qint64 rows = height < 0 ? -height : height;
  constexpr qint64 kMaxSide = std::numeric_limits<int>::max();
  if (width <= 0 || rows == 0 || width > kMaxSide || rows > kMaxSide) return {};
  const QSize size(static_cast<int>(width), static_cast<int>(rows));
  if (!SizeWithinLimits(size, limits)) return {};
  if (limits.heldToPixels && device.size() > MostBmpBytes(size)) return QLatin1String(kTooManyBytes);
  if (!limits.whole) return {};
  // The pixels start where the file header says, and never inside the headers.
  const qint64 start = std::max<qint64>(pixelsAt, kBmpFileHeaderBytes + headerBytes);
  const bool plain = compression == kPlain || compression == kBitFields || compression == kAlphaBitFields;
  if (plain && (bitsEachPixel == 1 || bitsEachPixel == 4 || bitsEachPixel == 8 || bitsEachPixel == 16 || bitsEachPixel == 24 ||
                bitsEachPixel == 32)) {
    const qint64 rowBytes = (width * bitsEachPixel + 31) / 32 * 4;
    const bool past = rows > (device.size() - start) / rowBytes;
    return past ? QLatin1String(kCutOff) : QString();
  }
  if ((compression == kRuns8 && bitsEachPixel == 8) || (compression == kRuns4 && bitsEachPixel == 4)) {
    ForwardBytes runs(device, start);
    return RunsEnd(runs, bitsEachPixel) ? QString() : QLatin1String(kCutOff);
  }
  return {};
}

}  // namespace platform::pictures
