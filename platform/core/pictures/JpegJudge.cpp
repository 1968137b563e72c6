#include "platform/core/pictures/JpegJudge.h"

#include <QSize>

#include "platform/core/pictures/ForwardBytes.h"
#include "platform/core/pictures/Refusals.h"

namespace platform::pictures {

namespace {

// A JPEG is a row of marked segments (FF, the marker, a length counting itself); a scan's
// segment (SOS) is followed by its coded data, in which FF 00 stands for FF and FF D0 to FF D7
// mark restarts. A progressive decoder passes over every block of the picture for each scan, even
// one that repeats an earlier (libjpeg only warns of it), so a few dozen bytes a scan can cost as
// much as the whole picture again and again. libjpeg's simple progression writes 10 scans for a
// colour picture (6 for grey, 18 for four components), encoders that search for the best
// progression about as many; even a script refining every band of four components bit by bit
// stays under 60. A hundred empty scans over a picture at the limits cost less than decoding it
// once more (bench/ImagesBench.cpp).
constexpr int kMostJpegScans = 100;
constexpr uchar kJpegMarker = 0xff;
constexpr uchar kJpegStartOfScan = 0xda;
constexpr uchar kJpegEnd = 0xd9;
// That reasoning holds for Huffman coding only, where libjpeg skips what is left of a scan once its
// data run out. Coded arithmetically, it decodes every block of every scan as if from zeros: a
// hundred scans of no data at all over 4096 x 3900 in four components, 1,695 bytes, cost 10 s, 13
// times the honest picture (docs/architecture.md). No camera, phone or common
// encoder writes arithmetic coding (long held back by patents, and unread by many decoders): a
// frame coded so (SOF9 to SOF15, but for the table markers C8 and CC among them) is refused.
bool IsArithmeticFrame(uchar marker) { return marker >= 0xc9 && marker <= 0xcf && marker != 0xcc; }

// The most bytes an encoder writes a pixel: noise at quality 100, four components and none
// subsampled, in libjpeg's standard Huffman tables, takes 6.3 (a photo so, 2 to 3; a phone's, at
// quality 95 and its colour halved, about 1), of pixels counted in whole blocks of 16 x 16.
constexpr qint64 kJpegBytesEachPixel = 8;

// The most bytes an honest JPEG of `size` takes: its pixels coded as an encoder codes them at
// most, and the metadata a photo carries.
qint64 MostJpegBytes(const QSize& size) {
  const qint64 blocksAcross = (qint64(size.width()) + 15) / 16;
  const qint64 blocksDown = (qint64(size.height()) + 15) / 16;
  return kJpegBytesEachPixel * blocksAcross * blocksDown * 256 + kMostMetadataBytes + kHeldSlackBytes;
}

// An application's segment (APP0 to APP15: JFIF, EXIF, XMP, a colour profile...) or a comment: the
// picture's metadata.
bool IsMetadata(uchar marker) { return (marker >= 0xe0 && marker <= 0xef) || marker == 0xfe; }
// A frame's segment (SOF0 to SOF15 but for the table markers C4, C8 and CC among them): its
// precision, then its height and width.
bool IsFrame(uchar marker) { return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc; }

// What a walk over a JPEG's markers finds: how many scans (counted no further than one past
// kMostJpegScans), whether its frame is coded arithmetically (the walk stops there), whether it
// carries more metadata than kMostMetadataBytes or, held to its pixels, takes more bytes than they
// need (the walk stops at either), and whether its end marker follows its last scan (a JPEG cut
// short has none).
struct JpegMarkers {
  int scans = 0;
  bool arithmetic = false;
  qint64 metadata = 0;
  bool tooManyBytes = false;
  bool ended = false;
};

// Walks the JPEG on `device` as libjpeg does: from marker to marker, skipping whatever lies
// between them (coded data or not) and each segment by its length. Its bytes are held to its
// frame's pixels with `limits.heldToPixels`.
JpegMarkers WalkJpeg(QIODevice& device, const PictureLimits& limits) {
  ForwardBytes bytes(device, 2);  // past the start marker
  JpegMarkers found;
  bool framed = false;
  while (bytes.PastNext(kJpegMarker)) {
    uchar marker = kJpegMarker;
    while (marker == kJpegMarker) {  // FF may be repeated as fill
      if (!bytes.Next(marker)) return found;
    }
    if (marker == kJpegEnd) {
      found.ended = found.scans > 0;
      return found;
    }
    // A coded FF, a restart, a start, a marker of no parameters: no segment follows.
    if (marker == 0x00 || (marker >= 0xd0 && marker <= 0xd8) || marker == 0x01) continue;
    if (IsArithmeticFrame(marker)) {
      found.arithmetic = true;
      return found;
    }
    uchar length[2];
    if (!bytes.Read(length, 2)) return found;
    const int segment = length[0] << 8 | length[1];
    if (segment < 2) return found;
    qint64 left = segment - 2;
    if (IsMetadata(marker) && (found.metadata += 2 + segment) > kMostMetadataBytes) return found;
    if (IsFrame(marker) && !framed && left >= 5) {
      framed = true;
      uchar frame[5];
      if (!bytes.Read(frame, 5)) return found;
      left -= 5;
      const QSize size(frame[3] << 8 | frame[4], frame[1] << 8 | frame[2]);
      if (limits.heldToPixels && device.size() > MostJpegBytes(size)) {
        found.tooManyBytes = true;
        return found;
      }
    }
    if (!bytes.Skip(left)) return found;
    if (marker == kJpegStartOfScan && ++found.scans > kMostJpegScans) return found;
  }
  return found;
}

}  // namespace

QString JpegRefusal(QIODevice& device, const PictureLimits& limits) {
  const JpegMarkers markers = WalkJpeg(device, limits);
  if (markers.arithmetic) return QLatin1String(kArithmetic);
  if (markers.scans > kMostJpegScans) return QLatin1String(kTooManyScans);
  if (markers.metadata > kMostMetadataBytes) return QLatin1String(kTooMuchMetadata);
  if (markers.tooManyBytes) return QLatin1String(kTooManyBytes);
  if (limits.whole && !markers.ended) return QLatin1String(kCutOff);
  return {};
}

}  // namespace platform::pictures
