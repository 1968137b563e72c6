#include "platform/core/Images.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QImageReader>
#include <QLoggingCategory>
#include <QRect>
#include <QScopeGuard>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <libdeflate.h>
#include <zlib.h>

namespace platform {

namespace {

// The formats the app decodes, known by their first bytes and named as Qt's readers name them.
// Whatever else a machine's plugins can read (vector drawings, TIFF, WebP, the portable maps...)
// is refused before any decoder sees it: their real size is unknown until they are decoded.
struct PictureFormat {
  QByteArrayView signature;
  const char* name;
};
const PictureFormat kPictureFormats[] = {
    {QByteArrayView("\xff\xd8\xff", 3), "jpeg"}, {QByteArrayView("\x89PNG\r\n\x1a\n", 8), "png"},
    {QByteArrayView("GIF87a", 6), "gif"},        {QByteArrayView("GIF89a", 6), "gif"},
    {QByteArrayView("BM", 2), "bmp"},            {QByteArrayView("\0\0\1\0", 4), "ico"},
    {QByteArrayView("\0\0\2\0", 4), "cur"},
};
constexpr qint64 kLongestSignature = 8;
// The photo formats among them, as a chooser names their files.
const char* const kPhotoFilePatterns[] = {"*.jpg", "*.jpeg", "*.png", "*.gif", "*.bmp"};

// `length` bytes of `device` from `offset`, its position left as it was; none from a device that
// cannot seek.
QByteArray ReadAt(QIODevice& device, qint64 offset, qint64 length) {
  if (device.isSequential()) return {};
  const qint64 position = device.pos();
  const auto restore = qScopeGuard([&] { device.seek(position); });
  if (!device.seek(offset)) return {};
  return device.read(length);
}

// The name of the format the picture on `device` is in, when the app decodes it; empty otherwise.
QByteArray FormatOf(QIODevice& device) {
  const QByteArray head = device.isSequential() ? device.peek(kLongestSignature) : ReadAt(device, 0, kLongestSignature);
  for (const PictureFormat& format : kPictureFormats) {
    if (head.startsWith(format.signature)) return QByteArray(format.name);
  }
  return {};
}

// Holds `reader` to the format its bytes start with, so that no other reader the machine has
// ever takes them; empty (and the reader left alone) for a format the app does not decode.
QByteArray HoldToFormat(QImageReader& reader) {
  QIODevice* device = reader.device();
  if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly))) return {};
  const QByteArray format = FormatOf(*device);
  if (format.isEmpty()) return {};
  reader.setFormat(format);
  reader.setAutoDetectImageFormat(false);
  return format;
}

// An icon (or cursor) file: a directory of 16-byte entries after a 6-byte header, each entry
// giving the size in one byte (0 meaning 256) and where its picture lies. A picture stored as a
// BMP is cut to 256 by the decoder; one stored as a PNG is decoded at the PNG's own size.
constexpr qint64 kIconHeaderBytes = 6;
constexpr qint64 kIconEntryBytes = 16;
const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

// Where entry `index` of the icon on `device` says its picture lies, and how many bytes of it the
// decoder reads; nothing when the directory ends first.
struct IconEntry {
  quint32 offset;
  quint32 bytes;
};
std::optional<IconEntry> IconEntryAt(QIODevice& device, int index) {
  const QByteArray entry = ReadAt(device, kIconHeaderBytes + kIconEntryBytes * index, kIconEntryBytes);
  if (entry.size() < kIconEntryBytes) return std::nullopt;
  return IconEntry{qFromLittleEndian<quint32>(entry.constData() + 12), qFromLittleEndian<quint32>(entry.constData() + 8)};
}

// The size of the PNG stored as entry `index` of the icon on `device`; nothing when the entry
// holds no PNG, an invalid size when its PNG tells none the decoder would take.
std::optional<QSize> PngInIconSize(QIODevice& device, int index) {
  const std::optional<IconEntry> entry = IconEntryAt(device, index);
  if (!entry) return QSize();
  // The signature, then the first chunk, which must be the header: length, "IHDR", width, height.
  const QByteArray png = ReadAt(device, entry->offset, 24);
  if (!png.startsWith(kPngSignature)) return std::nullopt;
  if (png.size() < 24 || png.mid(12, 4) != "IHDR") return QSize();
  const quint32 width = qFromBigEndian<quint32>(png.constData() + 16);
  const quint32 height = qFromBigEndian<quint32>(png.constData() + 20);
  constexpr quint32 kMaxSide = std::numeric_limits<int>::max();
  if (width > kMaxSide || height > kMaxSide) return QSize();
  return QSize(static_cast<int>(width), static_cast<int>(height));
}

// A GIF: the header, the logical screen (width and height, two bytes each, then flags telling of
// a global colour table), then blocks: extensions ('!', a label, sub-blocks each led by its
// length, a zero length last) up to the first frame (',', its left, top, width and height).
constexpr qint64 kGifScreenBytes = 13;
constexpr char kGifExtension = '!';
constexpr char kGifFrame = ',';

// The bytes of the colour table that the flags of a screen or a frame tell of: none, or three
// bytes each for 2 to 256 colours.
qint64 GifColourTableBytes(uchar flags) { return (flags & 0x80) ? 3 << ((flags & 0x07) + 1) : 0; }

// Where a GIF's first frame lies: the logical screen, the frame's place and size, and where the
// rest of its descriptor starts (flags, then its own colour table, then its image data). Nothing
// when there is no frame before the bytes end.
struct GifFrame {
  QSize screen;
  QRect place;
  qint64 restAt = 0;
};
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
  while (device.getChar(&block) && block == kGifExtension) {
    char length = 0;
    if (!device.getChar(nullptr)) return std::nullopt;  // the label
    while (device.getChar(&length) && length != 0) {
      if (device.skip(static_cast<uchar>(length)) != static_cast<uchar>(length)) return std::nullopt;
    }
    if (length != 0) return std::nullopt;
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

// What the GIF decoder paints the first frame onto: the logical screen, grown to the frame where
// the frame reaches beyond it (as it does on a screen of 0 x 0), however small the frame itself.
// Invalid when there is no frame before the bytes end.
QSize GifCanvasSize(QIODevice& device) {
  const std::optional<GifFrame> first = FirstGifFrame(device);
  if (!first) return QSize();
  const QRect& place = first->place;
  return QSize(std::max(first->screen.width(), place.x() + place.width()),
               std::max(first->screen.height(), place.y() + place.height()));
}

// What decoding a picture costs beyond its pixels, judged from its bytes before any decoder reads
// them (asked for the size alone, the PNG decoder already inflates the text ahead of the pixels).
// A decoder's work should follow the pixels it makes; what an encoder never writes is refused.

// A device's bytes read forward in pieces from `offset`, its position put back as it was after.
class ForwardBytes {
 public:
  ForwardBytes(QIODevice& device, qint64 offset) : device_(device), restore_(device.pos()), next_(offset) {
    ended_ = !device_.seek(offset);
  }
  ~ForwardBytes() { device_.seek(restore_); }
  ForwardBytes(const ForwardBytes&) = delete;
  ForwardBytes& operator=(const ForwardBytes&) = delete;

  // The next byte; false at the end.
  bool Next(uchar& byte) {
    if (at_ == size_ && !Refill()) return false;
    byte = static_cast<uchar>(piece_[at_++]);
    return true;
  }
  // `count` bytes into `out`; false when the bytes end first.
  bool Read(uchar* out, qint64 count) {
    for (qint64 i = 0; i < count; ++i) {
      if (!Next(out[i])) return false;
    }
    return true;
  }
  // Just past the next `byte`; false when the bytes end first.
  bool PastNext(uchar byte) {
    for (;;) {
      const void* found = std::memchr(piece_.get() + at_, byte, size_ - at_);
      if (found) {
        at_ = static_cast<const char*>(found) - piece_.get() + 1;
        return true;
      }
      at_ = size_;
      if (!Refill()) return false;
    }
  }
  // The next `count` bytes handed to `take` in spans for as long as it answers true (the rest are
  // passed over); false when the bytes end first.
  template <typename Take>
  bool Through(qint64 count, Take&& take) {
    bool taking = true;
    while (count > 0) {
      const QByteArrayView span = Piece(count);
      if (span.isEmpty()) return false;
      if (taking) taking = take(reinterpret_cast<const uchar*>(span.data()), span.size());
      count -= span.size();
    }
    return true;
  }
  // Past as many of the next `most` bytes as are at hand, which it gives (none at the end).
  QByteArrayView Piece(qint64 most) {
    if (most <= 0 || (at_ == size_ && !Refill())) return {};
    const qint64 span = std::min(most, size_ - at_);
    const QByteArrayView piece(piece_.get() + at_, span);
    at_ += span;
    return piece;
  }
  // Past the next `count` bytes, unread; false when the bytes end first.
  bool Skip(qint64 count) {
    if (count <= size_ - at_) {
      at_ += count;
      return true;
    }
    const qint64 target = next_ - (size_ - at_) + count;
    size_ = at_ = 0;
    next_ = target;
    ended_ = ended_ || target > device_.size() || !device_.seek(target);
    return !ended_;
  }

 private:
  static constexpr qint64 kPieceBytes = 64 * 1024;
  bool Refill() {
    size_ = ended_ ? 0 : std::max<qint64>(0, device_.read(piece_.get(), kPieceBytes));
    at_ = 0;
    next_ += size_;
    ended_ = size_ == 0;
    return !ended_;
  }
  QIODevice& device_;
  const qint64 restore_;
  std::unique_ptr<char[]> piece_ = std::make_unique_for_overwrite<char[]>(kPieceBytes);
  qint64 next_;  // where on the device the next piece starts
  qint64 size_ = 0;
  qint64 at_ = 0;
  bool ended_ = false;
};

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

// Counts what zlib streams inflate to, up to `most` bytes in all; the bytes themselves are let go.
class Inflation {
 public:
  explicit Inflation(qint64 most) : most_(most) {
    ready_ = inflateInit(&stream_) == Z_OK;
    ended_ = !ready_;
  }
  ~Inflation() {
    if (ready_) inflateEnd(&stream_);
  }
  Inflation(const Inflation&) = delete;
  Inflation& operator=(const Inflation&) = delete;

  // Inflates `size` more bytes of the stream; false once more than `most` have come out in all.
  // Bytes past the stream's end or a fault in it are not looked at: the decoder stops there too.
  bool Feed(const uchar* data, qint64 size) {
    while (size > 0 && !ended_) {
      const uInt given = static_cast<uInt>(std::min<qint64>(size, std::numeric_limits<uInt>::max()));
      stream_.next_in = const_cast<Bytef*>(data);
      stream_.avail_in = given;
      // On while there is input, or output that did not fit.
      do {
        stream_.next_out = reinterpret_cast<Bytef*>(out_.get());
        stream_.avail_out = kOutBytes;
        const int result = inflate(&stream_, Z_NO_FLUSH);
        inflated_ += kOutBytes - stream_.avail_out;
        if (inflated_ > most_) return false;
        if (result == Z_BUF_ERROR) break;  // wants more input
        if (result != Z_OK) ended_ = true;  // the end, or a fault
      } while (!ended_ && (stream_.avail_in > 0 || stream_.avail_out == 0));
      data += given;
      size -= given;
    }
    return true;
  }
  // The next stream starts, and more than `most` bytes in all will be too many (what came out so
  // far still counts).
  void Restart(qint64 most) {
    most_ = most;
    ended_ = !ready_ || inflateReset(&stream_) != Z_OK;
  }

 private:
  static constexpr uInt kOutBytes = 64 * 1024;
  z_stream stream_{};
  qint64 most_;
  qint64 inflated_ = 0;
  bool ready_ = false;
  bool ended_ = true;
  std::unique_ptr<char[]> out_ = std::make_unique_for_overwrite<char[]>(kOutBytes);
};

// A PNG: the signature, then chunks (length, type, data, checksum), the header (IHDR) first, up to
// the end (IEND). The image data (IDAT) is one zlib stream of the picture's rows, each led by a
// byte telling its filter; libpng inflates the stream to its end even past the last row (it only
// warns of "too much image data"), so a stream of zeros behind the rows would cost three seconds
// for every megabyte, whatever the picture's size: the decoder is handed the rows alone
// (PngOfStoredRows below). The data itself may take what an encoder writes: one that does not
// compress writes stored blocks (five bytes a block of at most 64 KiB), one that compresses badly
// fixed codes of at most nine bits a byte, and either may end a block at every row (a flush writes
// five bytes): the rows, an eighth more and sixteen bytes a row are let through, with a few
// kilobytes more for the smallest pictures.
constexpr qint64 kPngSlackBytes = 4096;
constexpr qint64 kPngBlockBytesEachRow = 16;
// Compressed text (zTXt, iTXt) and the colour profile (iCCP) are inflated by libpng as it reads
// the header, text twice (once to measure). Profiles are a few kilobytes, the largest a few
// hundred; text is a line or two (XMP, the longest, is mostly stored uncompressed). Together they
// may inflate to a few kilobytes plus as much as the rows, or to 32 times what they take
// compressed (text and profiles compress a few times; zeros a thousand), and never beyond 1 MiB:
// each byte of them costs about what a byte of a JPEG does to decode, and no picture more than
// about 10 ms (bench/ImagesBench.cpp).
constexpr qint64 kPngMetadataSlackBytes = 4096;
constexpr qint64 kPngMetadataRatio = 32;
constexpr qint64 kMostPngMetadataBytes = 1024 * 1024;

// Around the image data, libpng allocates each chunk it knows (text, profile, palettes, calibration,
// EXIF) at the length the chunk tells before reading it: a chunk of a few bytes telling gigabytes
// costs gigabytes and seconds. A chunk that tells more bytes than there are to the end is refused.
// So is an ancillary one (any but header, palette, image data and end) longer than 8 MiB, which no
// picture carries: colour profiles take kilobytes (the largest, for printers, a few megabytes),
// EXIF and XMP kilobytes (an editor's long history, a few megabytes), text a line or two. A
// downloaded picture is never longer than that in all; read, such a chunk costs libpng and Qt some
// five copies of it (40 MB, a few tens of ms).
constexpr qint64 kMostPngAncillaryBytes = 8 * 1024 * 1024;
// Chunks led by a keyword (or a profile's, palette's or calibration's name) that ends in a zero
// byte; libpng reads them whole before looking for the end.
const QByteArrayView kPngKeywordChunks[] = {"tEXt", "zTXt", "iTXt", "iCCP", "sPLT", "pCAL"};

// Why a picture is refused for its cost.
constexpr char kTooManyScans[] = "picture holds far more scans than an encoder writes";
constexpr char kTooMuchImageData[] = "picture holds far more compressed data than its pixels need";
constexpr char kTooMuchText[] = "picture holds far more compressed text or profile than a picture carries";
constexpr char kTellsPastItsBytes[] = "picture tells of more bytes than it holds";
constexpr char kChunkTooLong[] = "picture holds a chunk far longer than a picture carries";
constexpr char kKeywordUnended[] = "picture holds a text whose keyword does not end";
constexpr char kArithmetic[] = "picture is coded arithmetically, as no camera writes it";
constexpr char kCutOff[] = "picture's data end before the picture does";
constexpr char kDataLost[] = "picture's data are broken: the decoder filled in what it could not read";
constexpr char kNotLookedOver[] = "picture comes on a stream that cannot be looked over before decoding";

// The rows of a PNG picture of `width` x `height` at `bits` a pixel as they come out of its
// stream, and how many there are; interlaced, seven passes over ever finer grids, a pass with
// no columns having no rows either.
struct PngScanlines {
  qint64 bytes = 0;
  qint64 count = 0;
};
PngScanlines ScanlinesOfPng(qint64 width, qint64 height, qint64 bits, bool interlaced) {
  PngScanlines rows;
  auto pass = [&](qint64 columns, qint64 lines) {
    if (columns <= 0 || lines <= 0) return;
    rows.bytes += lines * (1 + (columns * bits + 7) / 8);
    rows.count += lines;
  };
  if (!interlaced) {
    pass(width, height);
    return rows;
  }
  // Adam7: each pass's first column and row, and its steps across and down.
  static constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                        {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  for (const auto& p : kPasses) pass((width - p[0] + p[2] - 1) / p[2], (height - p[1] + p[3] - 1) / p[3]);
  return rows;
}

bool SizeWithinLimits(const QSize& size, const PictureLimits& limits) {
  if (limits.maxSide > 0 && std::max(size.width(), size.height()) > limits.maxSide) return false;
  return qint64(size.width()) * size.height() <= limits.maxPixels;
}

// Walks the chunks of a PNG on `bytes` from the start of one, up to and with the end chunk, or
// to where the bytes end: `visit(type, left)` is handed each chunk's type and the bytes of its data
// not yet read, and may read some (taking them off `left`); answering false, it ends the walk. What
// it left of the data, and the checksum, are passed over.
template <typename Visit>
void ForEachPngChunk(ForwardBytes& bytes, Visit&& visit) {
  uchar head[8];
  while (bytes.Read(head, 8)) {
    const QByteArrayView type(reinterpret_cast<const char*>(head + 4), 4);
    qint64 left = qFromBigEndian<quint32>(head);
    if (!visit(type, left) || type == "IEND" || !bytes.Skip(left + 4)) return;
  }
}

// Why the chunks of the PNG at `offset` of `device` are not what an encoder writes (see
// kMostPngAncillaryBytes): one telling more bytes than there are to the end, an ancillary one
// longer than a picture carries, a keyword that does not end within its chunk. Empty when none is,
// up to the end chunk or where the bytes end between chunks.
QString PngChunkRefusal(QIODevice& device, qint64 offset) {
  const qint64 size = device.size();
  qint64 at = offset + kPngSignature.size();
  ForwardBytes bytes(device, at);
  auto refusal = [&](QByteArrayView type, qint64& left) -> const char* {
    at += 8 + left + 4;  // past the data and the checksum
    if (at > size) return kTellsPastItsBytes;
    const bool ancillary = type[0] & 0x20;
    if (ancillary && left > kMostPngAncillaryBytes) return kChunkTooLong;
    if (std::find(std::begin(kPngKeywordChunks), std::end(kPngKeywordChunks), type) == std::end(kPngKeywordChunks)) return nullptr;
    bool ended = false;
    bytes.Through(left, [&](const uchar* data, qint64 span) { return !(ended = std::memchr(data, 0, span) != nullptr); });
    left = 0;
    return ended ? nullptr : kKeywordUnended;
  };
  const char* why = nullptr;
  ForEachPngChunk(bytes, [&](QByteArrayView type, qint64& left) { return !(why = refusal(type, left)); });
  return why ? QString::fromLatin1(why) : QString();
}

// The PNG at `offset` of `device` as far as its header tells: the picture's size, its rows, and
// where the chunks after the header start; nothing without a sound header.
struct PngLayout {
  QSize size;
  PngScanlines rows;
  qint64 chunksAt;
};
std::optional<PngLayout> PngLayoutAt(QIODevice& device, qint64 offset) {
  uchar head[8];
  uchar header[13];
  {
    ForwardBytes bytes(device, offset + kPngSignature.size());
    if (!bytes.Read(head, 8) || qFromBigEndian<quint32>(head) != 13 || std::memcmp(head + 4, "IHDR", 4) != 0 ||
        !bytes.Read(header, 13)) {
      return std::nullopt;
    }
  }
  const quint32 width = qFromBigEndian<quint32>(header);
  const quint32 height = qFromBigEndian<quint32>(header + 4);
  constexpr quint32 kMaxSide = std::numeric_limits<int>::max();
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
  // Channels by colour type: grey, -, RGB, palette, grey and alpha, -, RGBA.
  static constexpr int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
  const int colourType = header[9];
  if (colourType >= static_cast<int>(std::size(kChannels)) || kChannels[colourType] == 0) return std::nullopt;
  return PngLayout{QSize(static_cast<int>(width), static_cast<int>(height)),
                   ScanlinesOfPng(width, height, qint64(kChannels[colourType]) * header[8], header[12] != 0),
                   offset + kPngSignature.size() + 8 + 13 + 4};  // past the header and its checksum
}

// Why decoding the PNG at `offset` of `device` would cost far more than its pixels; empty when
// it would not, or when the decoder refuses it anyway (no sound header; beyond `limits`, which
// the size refuses: nothing of it is inflated).
QString PngCostRefusal(QIODevice& device, qint64 offset, const PictureLimits& limits) {
  const std::optional<PngLayout> png = PngLayoutAt(device, offset);
  if (!png || !SizeWithinLimits(png->size, limits)) return {};
  const PngScanlines& rows = png->rows;
  const qint64 chunksAt = png->chunksAt;
  // First the size of the image data alone, against what an encoder writes.
  const qint64 mostCompressed = rows.bytes + rows.bytes / 8 + kPngBlockBytesEachRow * rows.count + kPngSlackBytes;
  qint64 compressed = 0;
  {
    ForwardBytes bytes(device, chunksAt);
    ForEachPngChunk(bytes, [&](QByteArrayView type, qint64 length) { return type != "IDAT" || (compressed += length) <= mostCompressed; });
  }
  if (compressed > mostCompressed) return QLatin1String(kTooMuchImageData);
  // Then what the compressed text and profile inflate to.
  Inflation metadata(0);
  qint64 metadataCompressed = 0;
  QString why;
  ForwardBytes bytes(device, chunksAt);
  ForEachPngChunk(bytes, [&](QByteArrayView type, qint64& left) {
    if (type != "zTXt" && type != "iTXt" && type != "iCCP") return true;
    // Before the compressed part: a keyword (or profile name) and its end, then the method; in
    // iTXt, between them a flag telling whether the text is compressed at all, and after them a
    // language tag and a translated keyword, each ended the same.
    auto next = [&](uchar& byte) {
      if (left == 0 || !bytes.Next(byte)) return false;
      --left;
      return true;
    };
    auto pastEnd = [&] {
      uchar byte = 1;
      while (byte != 0) {
        if (!next(byte)) return false;
      }
      return true;
    };
    uchar flag = 1;
    uchar method = 0;
    const bool compressedText = type == "iTXt" ? pastEnd() && next(flag) && next(method) && pastEnd() && pastEnd() && flag != 0
                                               : pastEnd() && next(method);
    if (!compressedText) return true;
    metadataCompressed += left;
    metadata.Restart(std::min(kMostPngMetadataBytes, kPngMetadataSlackBytes + rows.bytes + kPngMetadataRatio * metadataCompressed));
    bool within = metadataCompressed <= kMostPngMetadataBytes;
    if (within && !bytes.Through(left, [&](const uchar* data, qint64 size) { return within = metadata.Feed(data, size); })) {
      return false;
    }
    if (!within) why = QLatin1String(kTooMuchText);
    left = 0;
    return within;
  });
  return why;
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

// Why decoding the GIF on `device` would cost far more than its first frame's pixels (see
// kGifBytesEachPixel); empty when it would not, or when it has no frame (it tells no size then).
QString GifCostRefusal(QIODevice& device) {
  const std::optional<GifFrame> frame = FirstGifFrame(device);
  if (!frame) return {};
  ForwardBytes bytes(device, frame->restAt);
  uchar flags = 0;
  uchar minCodeSize = 0;
  if (!bytes.Next(flags)) return {};
  // The decoder takes no minimum code size above 12.
  if (!bytes.Skip(GifColourTableBytes(flags)) || !bytes.Next(minCodeSize) || minCodeSize > 12) return {};
  const qint64 pixels = qint64(frame->place.width()) * frame->place.height();
  const qint64 mostBytes = kGifBytesEachPixel * pixels + kGifBytesEachPixel * pixels / 255 + kGifSlackBytes;
  const qint64 mostPixels = pixels + pixels / 8 + kGifSlackPixels;
  GifPixels painted(minCodeSize);
  qint64 data = 0;
  uchar length = 0;
  bool within = true;
  while (within && bytes.Next(length) && length != 0) {
    data += length;
    if (data > mostBytes) return QLatin1String(kTooMuchImageData);
    const bool whole = bytes.Through(length, [&](const uchar* span, qint64 size) {
      return within = painted.Ended() || painted.Feed(span, size, mostPixels);
    });
    if (!whole) break;
  }
  return within && painted.Finish(mostPixels) ? QString() : QLatin1String(kTooMuchImageData);
}

// Why the JPEG on `device` is refused from its markers: far more scans than an encoder writes, or
// arithmetic coding (see kMostJpegScans); with `limits.whole`, no end marker after its last scan.
QString JpegRefusal(QIODevice& device, const PictureLimits& limits) {
  const JpegMarkers markers = WalkJpeg(device);
  if (markers.arithmetic) return QLatin1String(kArithmetic);
  if (markers.scans > kMostJpegScans) return QLatin1String(kTooManyScans);
  if (limits.whole && !markers.ended) return QLatin1String(kCutOff);
  return {};
}

// Why the PNG at `offset` of `device` is refused from its bytes: its chunks, then its cost.
QString PngRefusal(QIODevice& device, qint64 offset, const PictureLimits& limits) {
  if (QString why = PngChunkRefusal(device, offset); !why.isEmpty()) return why;
  return PngCostRefusal(device, offset, limits);
}

// Whether the picture on `device` is one of the app's own, built into it: those are not looked
// over (the start names dozens).
bool IsOwnPicture(const QIODevice& device) {
  const auto* file = qobject_cast<const QFile*>(&device);
  return file && file->fileName().startsWith(QLatin1Char(':'));
}

// Where the PNG lies that the decoder reads of a picture of `format` on `device`: the whole of a
// PNG, or entry `index` of an icon when it holds one (the decoder reads as many bytes as the
// directory says); nothing otherwise.
struct PngPlace {
  qint64 offset;
  qint64 length;
};
std::optional<PngPlace> PngToDecode(QIODevice& device, const QByteArray& format, int index) {
  if (format == "png") return PngPlace{0, device.size()};
  if (format != "ico" && format != "cur") return std::nullopt;
  const std::optional<IconEntry> entry = IconEntryAt(device, index);
  if (!entry || ReadAt(device, entry->offset, kPngSignature.size()) != kPngSignature) return std::nullopt;
  return PngPlace{entry->offset, entry->bytes};
}

// Why the picture in `reader` is refused from its bytes: decoding it would cost far more than its
// pixels (see above), or, with `limits.whole`, it is cut short. Empty when it is not, or when it is
// refused for what it is or its size.
QString CostRefusal(QImageReader& reader, const PictureLimits& limits) {
  const QByteArray format = HoldToFormat(reader);
  if (format.isEmpty() || format == "bmp") return {};
  QIODevice& device = *reader.device();
  if (IsOwnPicture(device)) return {};
  // GIFs and icons are only read from a device that can seek; they tell no size otherwise.
  if (device.isSequential()) return format == "jpeg" || format == "png" ? QLatin1String(kNotLookedOver) : QString();
  if (format == "jpeg") return JpegRefusal(device, limits);
  if (format == "gif") return GifCostRefusal(device);
  // A PNG, or an icon's picture stored as one, which is decoded as one.
  const std::optional<PngPlace> png = PngToDecode(device, format, std::max(0, reader.currentImageNumber()));
  return png ? PngRefusal(device, png->offset, limits) : QString();
}

// A PNG as its decoder is handed it: every chunk as it comes, but the image data inflated here,
// once, only as far as the rows reach, and handed on in stored blocks (which zlib only copies)
// under new chunk checksums. What lies past the rows is never inflated (libpng would inflate it
// all, see above). Otherwise the decoder meets what it would have met: the rows, then the
// stream's own sum; nothing more where the data ends, breaks or fails a chunk's checksum before
// the rows do, or where its end is missing. Data going on past the rows (or broken there), of
// which libpng only warns, ends with them, under the sum of the rows read again for it. Costs the
// checksums of the rows' chunks, libpng's and ours (see Crc), the rows copied twice more, and three
// pieces of 64 KiB: a tenth or less of decoding a photo.
class PngOfStoredRows final : public QIODevice {
 public:
  // The PNG of `length` bytes at `offset` of `source`, whose rows take `rows` bytes.
  PngOfStoredRows(QIODevice& source, qint64 offset, qint64 length, qint64 rows)
      : source_(source), offset_(offset), length_(length), rows_(rows), bytes_(source, offset), left_(length),
        rowsLeft_(rows) {
    // The largest window, whatever the stream's header names, as Qt has libpng take it; the sum
    // is left to libpng, which checks it on the rows it is handed.
    ended_ = inflateInit(&stream_) != Z_OK || inflateValidate(&stream_, 0) != Z_OK;
    // Read straight into the decoder's buffer.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }
  ~PngOfStoredRows() override { inflateEnd(&stream_); }
  PngOfStoredRows(const PngOfStoredRows&) = delete;
  PngOfStoredRows& operator=(const PngOfStoredRows&) = delete;
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* data, qint64 most) override {
    qint64 given = 0;
    while (given < most && (at_ < served_.size() || Next())) {
      const qint64 span = std::min(most - given, served_.size() - at_);
      std::memcpy(data + given, served_.data() + at_, span);
      at_ += span;
      given += span;
    }
    return given > 0 ? given : -1;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  static constexpr qint64 kPieceBytes = 64 * 1024;
  static constexpr qint64 kStoredBlockBytes = 0xffff;
  // A chunk of stored rows: length, type, the stream's header (the first chunk), a block's header
  // (final or not, length and its complement), the rows, the stream's sum (the last), checksum.
  static constexpr qint64 kRowChunkBytes = 8 + 2 + 5 + kStoredBlockBytes + 4 + 4;
  enum class Stage { Signature, Chunks, Rows, Rest, Passing };

  // The next piece handed on; false at the end.
  bool Next() {
    served_ = {};
    at_ = 0;
    if (passLeft_ > 0) return Pass();
    switch (stage_) {
      case Stage::Signature:
        stage_ = Stage::Chunks;
        passLeft_ = kPngSignature.size();
        return Pass();
      case Stage::Chunks:  // up to the image data
        if (!Take(head_, 8)) return false;
        if (IsImageData(head_)) {
          StartChunk();
          stage_ = Stage::Rows;
          return Rows();
        }
        passLeft_ = qint64(qFromBigEndian<quint32>(head_)) + 4;
        served_ = QByteArrayView(head_, 8);
        return true;
      case Stage::Rows:
        return Rows();
      case Stage::Rest:  // past the image data left, everything after it as it is
        while (!runOver_) {
          if (idatLeft_ > left_ || !bytes_.Skip(idatLeft_)) {
            runOver_ = true;
            left_ = 0;
            break;
          }
          left_ -= idatLeft_;
          idatLeft_ = 0;
          EndChunk();
        }
        stage_ = Stage::Passing;
        passLeft_ = left_;
        if (!held_) return Pass();
        served_ = QByteArrayView(head_, 8);
        return true;
      case Stage::Passing:
        return false;
    }
    return false;
  }

  // The next piece of the `passLeft_` bytes handed on as they are.
  bool Pass() {
    served_ = bytes_.Piece(std::min({passLeft_, left_, kPieceBytes}));
    passLeft_ = served_.isEmpty() ? 0 : passLeft_ - served_.size();
    left_ -= served_.size();
    return !served_.isEmpty();
  }
  // `count` bytes of the source; false when it ends first.
  bool Take(char* out, qint64 count) {
    if (count > left_ || !bytes_.Read(reinterpret_cast<uchar*>(out), count)) {
      left_ = 0;
      return false;
    }
    left_ -= count;
    return true;
  }
  static bool IsImageData(const char* head) { return std::memcmp(head + 4, "IDAT", 4) == 0; }
  // A chunk's checksum, `sum` carried on over `size` more bytes. libdeflate's CRC-32 folds with the
  // processor's carry-less multiply: over the rows it is a sixth of zlib's (on our 1000 x 1000
  // photo 0.7 ms, a twentieth of the decode, against 0.1 ms).
  static quint32 Crc(quint32 sum, const char* data, qint64 size) {
    return libdeflate_crc32(sum, data, static_cast<size_t>(size));
  }
  void StartChunk() {
    idatLeft_ = qFromBigEndian<quint32>(head_);
    idatSum_ = Crc(0, head_ + 4, 4);
  }
  // Past the checksum of the IDAT chunk read to its end (`broken_` when it fails) and the next
  // chunk's head: the run goes on when that is image data too, else it is over, the head held.
  void EndChunk() {
    char sum[4];
    if (!Take(sum, 4)) {
      runOver_ = true;
      return;
    }
    broken_ = broken_ || qFromBigEndian<quint32>(sum) != idatSum_;
    if (!Take(head_, 8)) {
      runOver_ = true;
      return;
    }
    held_ = runOver_ = !IsImageData(head_);
    if (!runOver_) StartChunk();
  }
  // The next bytes of image data as the stream's input; false when there are none (the run of
  // IDAT chunks over, the source ended or a chunk's checksum failed).
  bool Feed() {
    while (idatLeft_ == 0 && !runOver_ && !broken_) EndChunk();
    if (runOver_ || broken_) return false;
    const QByteArrayView piece = bytes_.Piece(std::min(idatLeft_, left_));
    if (piece.isEmpty()) {
      runOver_ = true;
      left_ = 0;
      return false;
    }
    idatLeft_ -= piece.size();
    left_ -= piece.size();
    idatSum_ = Crc(idatSum_, piece.data(), piece.size());
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
    stream_.avail_in = static_cast<uInt>(piece.size());
    return true;
  }
  // One call of inflate, keeping the last four bytes of input it took (at the stream's end, its sum).
  void Step() {
    const Bytef* from = stream_.next_in;
    const int result = inflate(&stream_, Z_NO_FLUSH);
    const qint64 took = stream_.next_in - from;
    for (qint64 i = std::max<qint64>(0, took - 4); i < took; ++i) tail_ = tail_ << 8 | from[i];
    complete_ = result == Z_STREAM_END;
    ended_ = result != Z_OK && result != Z_BUF_ERROR;  // the end, or a fault
  }
  // Up to `want` bytes of rows into `out`; fewer when the stream ends, breaks or its data does.
  qint64 Inflate(char* out, qint64 want) {
    stream_.next_out = reinterpret_cast<Bytef*>(out);
    stream_.avail_out = static_cast<uInt>(want);
    while (stream_.avail_out > 0 && !ended_ && (stream_.avail_in > 0 || Feed())) Step();
    return want - stream_.avail_out;
  }
  // How the stream goes on after the rows: its own sum when it ends there; the sum of the rows
  // when it goes on or breaks; nothing when its data ends first.
  std::optional<quint32> SumAfterRows() {
    Bytef probe;
    while (!ended_) {
      if (stream_.avail_in == 0 && !Feed()) return std::nullopt;
      stream_.next_out = &probe;
      stream_.avail_out = 1;
      Step();
      if (stream_.avail_out == 0) break;
    }
    if (complete_) {
      // Its chunk read to the end and checked, as libpng does.
      while (idatLeft_ > 0 && !runOver_) {
        const QByteArrayView rest = bytes_.Piece(std::min(idatLeft_, left_));
        runOver_ = rest.isEmpty();
        idatLeft_ -= rest.size();
        left_ -= rest.size();
        idatSum_ = Crc(idatSum_, rest.data(), rest.size());
      }
      if (!runOver_) EndChunk();
      return broken_ ? std::nullopt : std::optional<quint32>(tail_);
    }
    PngOfStoredRows again(source_, offset_, length_, rows_);
    again.summing_ = true;
    while (again.rowsLeft_ > 0 && again.Next()) {
    }
    return static_cast<quint32>(again.sum_);
  }
  // The next chunk of stored rows; when no rows come any more, what follows the image data.
  bool Rows() {
    char* out = chunk_.get();
    qint64 at = 8;
    if (!started_) {
      out[at++] = 0x78;  // deflate, a window of 32 KiB
      out[at++] = 0x01;  // no dictionary, the header's check
    }
    const qint64 block = at;
    at += 5;
    const qint64 want = std::min(kStoredBlockBytes, rowsLeft_);
    const qint64 got = Inflate(out + at, want);
    if (summing_) sum_ = adler32(sum_, reinterpret_cast<const Bytef*>(out + at), static_cast<uInt>(got));
    at += got;
    rowsLeft_ -= got;
    const std::optional<quint32> sum = rowsLeft_ == 0 && !summing_ ? SumAfterRows() : std::nullopt;
    if (got < want || rowsLeft_ == 0) stage_ = Stage::Rest;
    if (got == 0) return Next();
    started_ = true;
    out[block] = sum ? 1 : 0;
    qToLittleEndian<quint16>(static_cast<quint16>(got), out + block + 1);
    qToLittleEndian<quint16>(static_cast<quint16>(~got), out + block + 3);
    if (sum) {
      qToBigEndian<quint32>(*sum, out + at);
      at += 4;
    }
    qToBigEndian<quint32>(static_cast<quint32>(at - 8), out);
    std::memcpy(out + 4, "IDAT", 4);
    qToBigEndian<quint32>(Crc(0, out + 4, at - 4), out + at);
    served_ = QByteArrayView(out, at + 4);
    return true;
  }

  QIODevice& source_;
  const qint64 offset_;
  const qint64 length_;
  const qint64 rows_;
  ForwardBytes bytes_;
  qint64 left_;  // of the source PNG
  qint64 rowsLeft_;
  Stage stage_ = Stage::Signature;
  qint64 passLeft_ = 0;
  char head_[8] = {};
  qint64 idatLeft_ = 0;  // of the IDAT chunk being read
  quint32 idatSum_ = 0;
  bool runOver_ = false;  // the IDAT chunks in a row behind
  bool held_ = false;     // the head of the chunk after them read, not yet handed on
  bool broken_ = false;   // a checksum failed
  z_stream stream_{};
  bool started_ = false;
  bool ended_ = false;     // the stream ended or broke
  bool complete_ = false;  // it ended
  quint32 tail_ = 0;
  bool summing_ = false;  // read again for the sum of the rows alone
  uLong sum_ = adler32(0, nullptr, 0);
  std::unique_ptr<char[]> chunk_ = std::make_unique_for_overwrite<char[]>(kRowChunkBytes);
  QByteArrayView served_;
  qint64 at_ = 0;
};

// Whether libjpeg, decoding on this thread while one is alive, warned that some of the picture's
// data were lost: they ended early or broke, and it filled in the rest (grey, or whatever the
// broken codes gave) and answered a picture all the same. It warns only through Qt's log, under
// the category below, so its messages are watched for: the category's warnings are kept on
// whatever the log's rules say, and shown only where the rules show them. Other warnings lose
// nothing (bytes to skip before a marker, an unknown revision).
class JpegDataLost {
 public:
  JpegDataLost() {
    static std::once_flag installed;
    std::call_once(installed, [] {
      previousFilter_ = QLoggingCategory::installFilter(Filter);
      previousHandler_ = qInstallMessageHandler(Handle);
    });
    watching_ = this;
  }
  ~JpegDataLost() { watching_ = nullptr; }
  JpegDataLost(const JpegDataLost&) = delete;
  JpegDataLost& operator=(const JpegDataLost&) = delete;
  bool operator()() const { return lost_; }

 private:
  static constexpr char kCategory[] = "qt.gui.imageio.jpeg";
  static bool IsJpeg(const char* category) { return category && std::strcmp(category, kCategory) == 0; }
  static void Filter(QLoggingCategory* category) {
    if (previousFilter_) previousFilter_(category);
    if (!IsJpeg(category->categoryName())) return;
    shown_ = category->isWarningEnabled();
    category->setEnabled(QtWarningMsg, true);
  }
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (IsJpeg(context.category)) {
      if (watching_ && type == QtWarningMsg) {
        static const QLatin1String kLost[] = {QLatin1String("Premature end of JPEG file"), QLatin1String("premature end of data segment"),
                                              QLatin1String("bad Huffman code"), QLatin1String("instead of RST")};
        watching_->lost_ = watching_->lost_ || std::any_of(std::begin(kLost), std::end(kLost),
                                                           [&](QLatin1String lost) { return message.contains(lost); });
      }
      if (!shown_) return;
    }
    previousHandler_(type, context, message);
  }

  static inline QLoggingCategory::CategoryFilter previousFilter_ = nullptr;
  static inline QtMessageHandler previousHandler_ = nullptr;
  static inline std::atomic<bool> shown_{true};
  static inline thread_local JpegDataLost* watching_ = nullptr;
  bool lost_ = false;
};

// The picture in `reader` decoded as ReadPicture decodes it, with the pixel ratio a file named
// `fileName` gives.
QImage ReadPictureNamed(QImageReader& reader, const QString& fileName, QString* error);

// Files read whole into memory to be judged and decoded (see PictureFile).
constexpr qint64 kMostPictureFileBytesRead = 1024 * 1024;

// The pixel ratio Qt's reader gives a picture read from a file named "name@2x.png" (2 to 9).
int RatioInFileName(const QString& fileName) {
  static const bool disabled = !qEnvironmentVariableIsEmpty("QT_HIGHDPI_DISABLE_2X_IMAGE_LOADING");
  const QString suffix = QFileInfo(fileName).baseName().right(3);
  if (disabled || suffix.size() != 3 || suffix[0] != QLatin1Char('@') || suffix[2] != QLatin1Char('x')) return 1;
  const int ratio = suffix[1].digitValue();
  return ratio >= 2 ? ratio : 1;
}

// `image` with a colour table for every index its pixels can name, the colours the picture lacks
// black. Qt's decoders give a picture of a palette the table its file gives, while its pixels may
// name any index (a BMP's runs, a PNG's rows); Qt's painter, and its scaler, then read colours
// from past the table's end, a crash where the memory there is not the process's.
QImage WithWholeColourTable(QImage image) {
  const int indices = image.format() == QImage::Format_Indexed8                                       ? 256
                      : image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB ? 2
                                                                                                          : 0;
  if (image.colorCount() >= indices) return image;
  QList<QRgb> colours = image.colorTable();
  colours.resize(indices, qRgb(0, 0, 0));
  image.setColorTable(colours);
  return image;
}

// Why HeaderWithinLimits refused the picture in `reader`.
QString WhyRefused(QImageReader& reader, const PictureLimits& limits) {
  QIODevice* device = reader.device();
  if (!device || !device->isOpen()) return device ? device->errorString() : QStringLiteral("no device");
  if (FormatOf(*device).isEmpty()) return QStringLiteral("not a picture format the app reads");
  if (QString why = CostRefusal(reader, limits); !why.isEmpty()) return why;
  if (DecodedSize(reader).isEmpty()) return QStringLiteral("picture tells no size");
  return QStringLiteral("picture too large");
}

}  // namespace

void LimitPictureAllocations() { QImageReader::setAllocationLimit(kPictureAllocationLimitMB); }

QSize DecodedSize(QImageReader& reader) {
  const QByteArray format = HoldToFormat(reader);
  if (format.isEmpty()) return QSize();
  QIODevice& device = *reader.device();
  if (format == "gif") return GifCanvasSize(device);
  const QSize told = reader.size();
  if (told.isEmpty() || (format != "ico" && format != "cur")) return told;
  return PngInIconSize(device, std::max(0, reader.currentImageNumber())).value_or(told);
}

QByteArray EncodeJpeg(const QImage& image, double quality) {
  QByteArray bytes;
  if (image.isNull()) return bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const int q = static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100));
  image.save(&buffer, "JPEG", q);
  return bytes;
}

bool HeaderWithinLimits(QImageReader& reader, const PictureLimits& limits, qint64* pixelBudget) {
  // The decoder's work first, from the bytes alone: asked for the size, the PNG decoder already
  // inflates the text ahead of the pixels.
  if (!CostRefusal(reader, limits).isEmpty()) return false;
  const QSize size = DecodedSize(reader);
  if (size.isEmpty() || !SizeWithinLimits(size, limits)) return false;
  const qint64 pixels = qint64(size.width()) * size.height();
  if (pixelBudget) {
    if (pixels > *pixelBudget) return false;
    *pixelBudget -= pixels;
  }
  return true;
}

QImage DecodeImage(const QByteArray& bytes, const PictureLimits& limits, qint64* pixelBudget) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  if (!HeaderWithinLimits(reader, limits, pixelBudget)) return QImage();
  return ReadPicture(reader);
}

QImage ReadPicture(QImageReader& reader, QString* error) { return ReadPictureNamed(reader, reader.fileName(), error); }

PictureFile::PictureFile(const QString& path) : file_(path) {
  reader_.setDevice(&file_);
  const bool own = path.startsWith(QLatin1Char(':'));
  if (!file_.open(QIODevice::ReadOnly) || own || file_.size() > kMostPictureFileBytesRead) return;
  memory_.setData(file_.read(file_.size()));
  memory_.open(QIODevice::ReadOnly);
  reader_.setDevice(&memory_);
}

QImage PictureFile::Read(QString* error) { return ReadPictureNamed(reader_, file_.fileName(), error); }

namespace {

QImage ReadPictureNamed(QImageReader& reader, const QString& fileName, QString* error) {
  const QByteArray format = HoldToFormat(reader);
  QIODevice* device = reader.device();
  const std::optional<PngPlace> png = format.isEmpty() || device->isSequential() || IsOwnPicture(*device)
                                          ? std::nullopt
                                          : PngToDecode(*device, format, std::max(0, reader.currentImageNumber()));
  if (!png) {
    // A decoder that cannot scale as it reads has the reader scale what it made, before the
    // colour table is whole: that is done here, after.
    const QSize scaled = reader.scaledSize();
    const bool scaledAfter = scaled.isValid() && !reader.supportsOption(QImageIOHandler::ScaledSize);
    if (scaledAfter) reader.setScaledSize(QSize());
    QImage image = WithWholeColourTable(reader.read());
    if (scaledAfter) {
      reader.setScaledSize(scaled);
      if (!image.isNull()) image = image.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (image.isNull()) {
      if (error) *error = reader.errorString();
    } else if (const int ratio = RatioInFileName(fileName); ratio > 1) {
      image.setDevicePixelRatio(ratio);  // Qt's reader gives it from a file, not from memory
    }
    return image;
  }
  const std::optional<PngLayout> layout = PngLayoutAt(*device, png->offset);
  if (!layout) {
    if (error) *error = QStringLiteral("picture tells no size");
    return QImage();
  }
  PngOfStoredRows rows(*device, png->offset, png->length, layout->rows.bytes);
  QImageReader decoder(&rows, "png");
  decoder.setAutoDetectImageFormat(false);
  decoder.setAutoTransform(reader.autoTransform());
  // The PNG decoder scales as it reads; an icon's does not, and the reader scales what it made.
  const bool inIcon = format != "png";
  if (!inIcon) decoder.setScaledSize(reader.scaledSize());
  QImage image = WithWholeColourTable(decoder.read());
  if (image.isNull()) {
    if (error) *error = decoder.errorString();
    return image;
  }
  if (inIcon && reader.scaledSize().isValid()) {
    image = image.scaled(reader.scaledSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  if (const int ratio = RatioInFileName(fileName); ratio > 1) image.setDevicePixelRatio(ratio);
  return image;
}

}  // namespace

QSize DownscaledSize(const QSize& size, int maxSide) {
  const int longer = std::max(size.width(), size.height());
  if (maxSide <= 0 || longer <= maxSide) return size;
  const double factor = static_cast<double>(maxSide) / longer;
  return QSize(std::max(1, static_cast<int>(std::lround(size.width() * factor))),
               std::max(1, static_cast<int>(std::lround(size.height() * factor))));
}

QImage DownscaleToMaxSide(const QImage& image, int maxSide) {
  if (image.isNull()) return image;
  // Sides are measured in points (pixels over the pixel ratio); the result is drawn at scale 1.
  const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
  const QSize points(qRound(image.width() / ratio), qRound(image.height() / ratio));
  const QSize size = DownscaledSize(points, maxSide);
  if (size == points) return image;
  QImage scaled = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  scaled.setDevicePixelRatio(1.0);
  return scaled;
}

QImage ReadImageFile(const QString& path, const PictureLimits& limits, int atLeast, QString* error) {
  PictureFile picture(path);
  QImageReader& reader = picture.Reader();
  reader.setAutoTransform(true);
  if (!HeaderWithinLimits(reader, limits)) {
    if (error) *error = WhyRefused(reader, limits);
    return QImage();
  }
  // Sizes here are the file's own, before turning upright; the downscaled size does not care.
  const QSize full = DecodedSize(reader);
  if (atLeast > 0 && reader.supportsOption(QImageIOHandler::ScaledSize)) {
    const QSize wanted = DownscaledSize(full, atLeast);
    QSize chosen;
    for (int divisor = 2; divisor <= 8; divisor *= 2) {
      // The decoder rounds reduced sides up.
      const QSize reduced((full.width() + divisor - 1) / divisor, (full.height() + divisor - 1) / divisor);
      if (std::max(reduced.width(), reduced.height()) < atLeast || DownscaledSize(reduced, atLeast) != wanted) break;
      chosen = reduced;
    }
    if (chosen.isValid()) reader.setScaledSize(chosen);
  }
  if (!limits.whole || HoldToFormat(reader) != "jpeg") return picture.Read(error);
  const JpegDataLost dataLost;
  QImage image = picture.Read(error);
  if (image.isNull() || !dataLost()) return image;
  if (error) *error = QLatin1String(kDataLost);
  return QImage();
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

QStringList PhotoFilePatterns() {
  QStringList patterns;
  for (const char* pattern : kPhotoFilePatterns) patterns << QString::fromLatin1(pattern);
  return patterns;
}

bool IsPictureFormatTheAppReads(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && !FormatOf(file).isEmpty();
}

}  // namespace platform
