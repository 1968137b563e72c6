#include "platform/core/pictures/GifJudge.h"

#include <QRect>
#include <QScopeGuard>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/core/pictures/ForwardBytes.h"
#include "platform/core/pictures/Refusals.h"

namespace platform::pictures {

namespace {

// A GIF: the header, the logical screen (width and height, two bytes each, then flags telling of
// a global colour table), then blocks: extensions ('!', a label, sub-blocks each led by its
// length, a zero length last) up to the first frame (',', its left, top, width and height).
constexpr qint64 kGifScreenBytes = 13;
constexpr char kGifExtension = '!';
constexpr char kGifFrame = ',';
constexpr uchar kGifTrailer = ';';

// The bytes of the colour table that the flags of a screen or a frame tell of: none, or three
// bytes each for 2 to 256 colours.
qint64 GifColourTableBytes(uchar flags) { return (flags & 0x80) ? 3 << ((flags & 0x07) + 1) : 0; }

// Where a GIF's first frame lies: the logical screen, the frame's place and size, and where the
// rest of its descriptor starts (flags, then its own colour table, then its image data); or that
// the extensions before it carry more metadata than a photo does (kMostMetadataBytes, counted whole:
// introducer, label, sub-blocks and their lengths), where the walk stops. Nothing when there is no
// frame before the bytes end.
struct GifFrame {
  QSize screen;
  QRect place;
  qint64 restAt = 0;
  bool tooMuchMetadata = false;
};
constexpr GifFrame kTooMuchMetadataBefore{QSize(), QRect(), 0, true};
std::optional<GifFrame> FirstGifFrame(QIODevice& device) {
  if (device.isSequential()) return std::nullopt;
  const qint64 position = device.pos();
  const auto restore = qScopeGuard([&] { device.seek(position); });
  if (!device.seek(0)) return std::nullopt;
  const QByteArray screen = device.read(kGifScreenBytes);
  if (screen.size() < kGifScreenBytes) return std::nullopt;
  const auto* head = reinterpret_cast<const uchar*>(screen.constData());
  const qint64 colourTable = GifColourTableBytes(head[10]);
  if (device.skip(colourTable) != colourTable) return std::nullopt;
  char block = 0;
  qint64 metadata = 0;
  while (device.getChar(&block) && block == kGifExtension) {
    char length = 0;
    if (!device.getChar(nullptr)) return std::nullopt;  // the label
    metadata += 2;
    while (device.getChar(&length) && length != 0) {
      metadata += 1 + static_cast<uchar>(length);
      if (metadata > kMostMetadataBytes) return kTooMuchMetadataBefore;
      if (device.skip(static_cast<uchar>(length)) != static_cast<uchar>(length)) return std::nullopt;
    }
    if (length != 0) return std::nullopt;
    if (++metadata > kMostMetadataBytes) return kTooMuchMetadataBefore;
  }
  if (block != kGifFrame) return std::nullopt;
  const QByteArray place = device.read(8);
  if (place.size() < 8) return std::nullopt;
  const auto* frame = reinterpret_cast<const uchar*>(place.constData());
  return GifFrame{QSize(qFromLittleEndian<quint16>(head + 6), qFromLittleEndian<quint16>(head + 8)),
                  QRect(qFromLittleEndian<quint16>(frame), qFromLittleEndian<quint16>(frame + 2),
                        qFromLittleEndian<quint16>(frame + 4), qFromLittleEndian<quint16>(frame + 6)),
                  device.pos()};
}

// What the decoder paints `frame` onto: the logical screen, grown to the frame where it reaches
// beyond it.
QSize CanvasOf(const GifFrame& frame) {
  const QRect& place = frame.place;
  return QSize(std::max(frame.screen.width(), place.x() + place.width()),
               std::max(frame.screen.height(), place.y() + place.height()));
}

// A GIF frame's image data: the minimum code size, then LZW codes in sub-blocks (each led by its
// length, a zero length last). Qt's decoder paints every code's string as it comes, on past the
// frame's last pixel for as long as codes do (the pixels off the frame are only not kept), so a 1 x 1
// frame whose codes repeat the longest string the table holds (some 4,000 pixels for 12 bits)
// paints 11 G pixels for 8 MB: a minute. An encoder writes one code a pixel at most, of 12 bits at
// most, and encoders that never let the table grow a clear code every few: two codes a pixel, three
// bytes, and a byte in 255 of sub-block lengths; with a kilobyte for the smallest frames, more image
// data than that is refused. Nor may the codes paint more than the frame's pixels (an encoder's
// paint exactly those) and an eighth, with 4096 more for the smallest frames: a 2000 x 2000 frame
// may take 12 MB, and 1 MB of such codes paints 2.8 G pixels.
constexpr qint64 kGifBytesEachPixel = 3;
constexpr qint64 kGifSlackBytes = 1024;
constexpr qint64 kGifSlackPixels = 4096;

// The most image data an encoder writes for a frame of `pixels`.
qint64 MostGifImageData(qint64 pixels) {
  return kGifBytesEachPixel * pixels + kGifBytesEachPixel * pixels / 255 + kGifSlackBytes;
}

// Counts the pixels Qt's GIF decoder paints for a frame's codes, following it code by code. A
// code paints the string of its table entry, one pixel longer than the entry it was made from; the
// first code after a clear code paints one pixel and makes no entry; a code past the table's
// last entry (an encoder sends the one about to be made) paints the previous string and a pixel.
// The decoder does not wipe its table at a clear code: an entry not made since then, which no
// encoder refers to, is counted as the longest string it paints at once.
class GifPixels {
 public:
  explicit GifPixels(int minCodeSize) : minCodeSize_(minCodeSize), clear_(1 << minCodeSize) {
    std::fill(length_, length_ + clear_ + 2, quint16(1));  // one pixel each, clear and end codes too
    codeSize_ = minCodeSize_ + 1;
    next_ = clear_ + 2;
  }

  // Takes `size` more bytes of image data; false once the codes have painted more than `most`
  // pixels in all. The bytes are gathered in batches and their codes counted a batch at a time
  // (Finish counts the last). The decoder paints nothing after the end code, and neither is
  // anything counted.
  bool Feed(const uchar* data, qint64 size, qint64 most) {
    while (size > 0 && !ended_ && painted_ <= most) {
      const qint64 span = std::min(size, kBatchBytes - held_);
      std::memcpy(batch_ + held_, data, span);
      held_ += span;
      data += span;
      size -= span;
      if (held_ == kBatchBytes) Count();
    }
    return painted_ <= most;
  }
  // Counts the codes left in the last batch; false when they have painted more than `most` in all.
  bool Finish(qint64 most) {
    if (!ended_) Count();
    return painted_ <= most;
  }
  bool Ended() const { return ended_; }
  // The pixels painted so far (those of the last batch once Finish has counted them).
  qint64 Painted() const { return painted_; }

 private:
  static constexpr int kTableSize = 4096;
  // The decoder stops a code whose string runs past twice the table.
  static constexpr int kLongestString = 2 * kTableSize + 1;
  static constexpr qint64 kBatchBytes = 16 * 1024;

  // The entry whose making widens the codes read after it by a bit; none past 12 bits.
  static int GrowAt(int codeSize) { return codeSize < 12 ? 1 << codeSize : std::numeric_limits<int>::max(); }

  // Counts every whole code of the batch, from the bit `at_`; the bytes of a code cut at its end
  // are kept for the next. This runs over every GIF shown: the state is held in locals, each code
  // read from the batch in one unaligned load, and the length of the string the previous code
  // painted (`last`) kept rather than looked up again.
  void Count() {
    const qint64 bits = held_ * 8;
    qint64 at = at_;
    int codeSize = codeSize_;
    quint32 mask = (1u << codeSize) - 1;
    int grow = GrowAt(codeSize);
    int next = next_;
    int last = last_;
    qint64 painted = painted_;
    bool first = first_;
    const int clear = clear_;
    // The codes that take the slow way: the clear and end codes, or any code after a clear code.
    unsigned rareFrom = first ? 0 : clear;
    unsigned rareCount = first ? ~0u : 2;
    while (at + codeSize <= bits) {
      const int code = static_cast<int>((qFromLittleEndian<quint32>(batch_ + (at >> 3)) >> (at & 7)) & mask);
      at += codeSize;
      if (static_cast<unsigned>(code) - rareFrom < rareCount) [[unlikely]] {
        if (code == clear) {
          // The table starts over, but for a clear code right after one.
          if (!first) {
            codeSize = minCodeSize_ + 1;
            mask = (1u << codeSize) - 1;
            grow = GrowAt(codeSize);
            next = clear + 2;
          }
          first = true;
        } else if (code == clear + 1) {
          ended_ = true;
          break;
        } else {
          // The first code after a clear code: one pixel, no entry.
          first = false;
          last = code < next ? length_[code] : kLongestString;
          ++painted;
        }
        rareFrom = first ? 0 : clear;
        rareCount = first ? ~0u : 2;
        continue;
      }
      // The entry this code makes: the previous code's string and a pixel.
      const int made = last + 1;
      const int kept = std::min(kLongestString, made);
      if (code < next) [[likely]] {
        last = length_[code];
        painted += last;
      } else {
        // Past the table: the entry about to be made, or one not made since the clear code.
        painted += made;
        last = code == next && next < kTableSize ? kept : kLongestString;
      }
      if (next < kTableSize) [[likely]] {
        length_[next] = static_cast<quint16>(kept);
        if (++next >= grow) [[unlikely]] {
          ++codeSize;
          mask = (1u << codeSize) - 1;
          grow = GrowAt(codeSize);
        }
      }
    }
    const qint64 used = std::min(at >> 3, held_);
    std::memmove(batch_, batch_ + used, held_ - used);
    held_ -= used;
    at_ = at - used * 8;
    codeSize_ = codeSize;
    next_ = next;
    last_ = last;
    painted_ = painted;
    first_ = first;
  }

  const int minCodeSize_;
  const int clear_;
  int codeSize_ = 0;
  int next_ = 0;  // the code of the next entry made
  int last_ = 0;  // the pixels the previous code's string has, as the next entry takes them
  bool first_ = true;
  bool ended_ = false;
  qint64 painted_ = 0;
  qint64 at_ = 0;    // the bit of the batch the next code starts at
  qint64 held_ = 0;  // bytes in the batch
  // By code: the pixels of its string (the clear and end codes of a minimum code size of 12 reach
  // past the table).
  quint16 length_[kTableSize + 2] = {};
  uchar batch_[kBatchBytes + 4] = {};  // four bytes more, for the load of a code at the end
};

// Past the sub-blocks that follow (each led by its length, a zero length last); false when the
// bytes end first.
bool PastSubBlocks(ForwardBytes& bytes) {
  uchar length = 0;
  while (bytes.Next(length)) {
    if (length == 0) return true;
    if (!bytes.Skip(length)) return false;
  }
  return false;
}

// Whether the blocks that follow a frame's image data (extensions, further frames) reach the
// trailer that ends a GIF: a GIF cut short, even between frames, has none; nor has one whose
// blocks go wrong, where the decoder stops.
bool TrailerFollows(ForwardBytes& bytes) {
  uchar block = 0;
  while (bytes.Next(block)) {
    if (block == kGifTrailer) return true;
    uchar descriptor[9];
    uchar skipped = 0;
    const bool past = block == kGifExtension ? bytes.Next(skipped) && PastSubBlocks(bytes)  // its label
                      : block == kGifFrame   ? bytes.Read(descriptor, 9) && bytes.Skip(GifColourTableBytes(descriptor[8])) &&
                                                 bytes.Next(skipped) && PastSubBlocks(bytes)  // its minimum code size
                                             : false;
    if (!past) return false;
  }
  return false;
}

// The most bytes an honest GIF of `size` takes: its pixels coded as an encoder codes a frame at
// most (kGifBytesEachPixel), and the metadata a photo carries. One frame's worth, as a photo has:
// an animation whose frames take more is refused, one within it is taken as its first frame.
qint64 MostGifBytes(const QSize& size) {
  return MostGifImageData(qint64(size.width()) * size.height()) + kMostMetadataBytes + kHeldSlackBytes;
}

}  // namespace

QSize GifCanvasSize(QIODevice& device) {
  const std::optional<GifFrame> first = FirstGifFrame(device);
  if (!first || first->tooMuchMetadata) return QSize();
  return CanvasOf(*first);
}

QString GifRefusal(QIODevice& device, const PictureLimits& limits) {
  const std::optional<GifFrame> frame = FirstGifFrame(device);
  if (!frame) return {};
  if (frame->tooMuchMetadata) return QLatin1String(kTooMuchMetadata);
  if (limits.heldToPixels && device.size() > MostGifBytes(CanvasOf(*frame))) return QLatin1String(kTooManyBytes);
  ForwardBytes bytes(device, frame->restAt);
  uchar flags = 0;
  uchar minCodeSize = 0;
  if (!bytes.Next(flags)) return limits.whole ? QLatin1String(kCutOff) : QString();
  // The decoder takes no minimum code size above 12.
  if (!bytes.Skip(GifColourTableBytes(flags)) || !bytes.Next(minCodeSize)) return limits.whole ? QLatin1String(kCutOff) : QString();
  if (minCodeSize > 12) return {};
  const qint64 pixels = qint64(frame->place.width()) * frame->place.height();
  const qint64 mostBytes = MostGifImageData(pixels);
  const qint64 mostPixels = pixels + pixels / 8 + kGifSlackPixels;
  GifPixels painted(minCodeSize);
  qint64 data = 0;
  uchar length = 0;
  bool within = true;
  bool cut = true;  // until the image data's last, empty sub-block
  while (within && bytes.Next(length)) {
    if (length == 0) {
      cut = false;
      break;
    }
    data += length;
    if (data > mostBytes) return QLatin1String(kTooMuchImageData);
    const bool whole = bytes.Through(length, [&](const uchar* span, qint64 size) {
      return within = painted.Ended() || painted.Feed(span, size, mostPixels);
    });
    if (!whole) break;
  }
  if (!within || !painted.Finish(mostPixels)) return QLatin1String(kTooMuchImageData);
  // Whole: every pixel of the frame painted, its data ended, and the GIF after it.
  if (limits.whole && (cut || painted.Painted() < pixels || !TrailerFollows(bytes))) return QLatin1String(kCutOff);
  return {};
}

}  // namespace platform::pictures
