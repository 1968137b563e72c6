#include "platform/core/pictures/JpegJudge.h"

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

// What a walk over a JPEG's markers finds: how many scans (counted no further than one past
// kMostJpegScans), whether its frame is coded arithmetically (the walk stops there), and whether
// its end marker follows its last scan (a JPEG cut short has none).
struct JpegMarkers {
  int scans = 0;
  bool arithmetic = false;
  bool ended = false;
};

// Walks the JPEG on `device` as libjpeg does: from marker to marker, skipping whatever lies
// between them (coded data or not) and each segment by its length.
JpegMarkers WalkJpeg(QIODevice& device) {
  ForwardBytes bytes(device, 2);  // past the start marker
  JpegMarkers found;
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
    if (segment < 2 || !bytes.Skip(segment - 2)) return found;
    if (marker == kJpegStartOfScan && ++found.scans > kMostJpegScans) return found;
  }
  return found;
}

}  // namespace

QString JpegRefusal(QIODevice& device, const PictureLimits& limits) {
  const JpegMarkers markers = WalkJpeg(device);
  if (markers.arithmetic) return QLatin1String(kArithmetic);
  if (markers.scans > kMostJpegScans) return QLatin1String(kTooManyScans);
  if (limits.whole && !markers.ended) return QLatin1String(kCutOff);
  return {};
}

}  // namespace platform::pictures
