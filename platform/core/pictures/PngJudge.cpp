#include "platform/core/pictures/PngJudge.h"

#include <QByteArrayView>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <zlib.h>

#include "platform/core/pictures/ForwardBytes.h"
#include "platform/core/pictures/Refusals.h"

namespace platform::pictures {

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

namespace {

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

// The image data (IDAT) is one zlib stream of the picture's rows, each led by a
// byte telling its filter; libpng inflates the stream to its end even past the last row (it only
// warns of "too much image data"), so a stream of zeros behind the rows would cost three seconds
// for every megabyte, whatever the picture's size: the decoder is handed the rows alone
// (PngOfStoredRows). The data itself may take what an encoder writes: one that does not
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

// No picture the app takes has rows near this many bytes (64 megapixels at 8 bytes a pixel take
// 2^29). A header may tell far more, 2^31 x 2^31 at 16-bit RGBA: 2^69, past what a qint64 holds.
// Such a header tells no rows: they are counted no further than this, so that nothing reckoned
// from them (an eighth more, a slack, a sum of passes) comes near the end of a qint64.
constexpr qint64 kMostRowBytes = qint64(1) << 50;

// The rows of a PNG picture of `width` x `height` (each below 2^31) at `bits` a pixel (at most
// 4 x 255); interlaced, seven passes over ever finer grids, a pass with no columns having no rows
// either. Nothing beyond kMostRowBytes.
std::optional<PngScanlines> ScanlinesOfPng(qint64 width, qint64 height, qint64 bits, bool interlaced) {
  PngScanlines rows;
  bool counted = true;
  auto pass = [&](qint64 columns, qint64 lines) {
    if (columns <= 0 || lines <= 0) return;
    // A row takes at most 2^38 bytes; lines, at most 2^31, of them may not fit a count.
    const qint64 row = 1 + (columns * bits + 7) / 8;
    counted = counted && lines <= (kMostRowBytes - rows.bytes) / row;
    if (!counted) return;
    rows.bytes += lines * row;
    rows.count += lines;
  };
  if (!interlaced) {
    pass(width, height);
  } else {
    // Adam7: each pass's first column and row, and its steps across and down.
    static constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                          {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto& p : kPasses) pass((width - p[0] + p[2] - 1) / p[2], (height - p[1] + p[3] - 1) / p[3]);
  }
  return counted ? std::optional(rows) : std::nullopt;
}

// The most image data an encoder writes for `rows`.
qint64 MostImageData(const PngScanlines& rows) {
  return rows.bytes + rows.bytes / 8 + kPngBlockBytesEachRow * rows.count + kPngSlackBytes;
}

// The most bytes an honest PNG of `rows` takes: its image data at most (in chunks of a KiB or more,
// or one a row), and the metadata a photo carries.
qint64 MostPngBytes(const PngScanlines& rows) {
  const qint64 data = MostImageData(rows);
  return data + data / 64 + 12 * rows.count + kMostMetadataBytes + kHeldSlackBytes;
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
// longer than a picture carries, ancillary ones longer in all than a photo's metadata
// (kMostMetadataBytes), a keyword that does not end within its chunk; or chunks reaching past
// `mostBytes` (the walk stops there: millions of empty chunks take a while to walk). Empty when
// none is, up to the end chunk or where the bytes end between chunks.
QString PngChunkRefusal(QIODevice& device, qint64 offset, qint64 mostBytes) {
  const qint64 size = device.size();
  qint64 at = offset + kPngSignature.size();
  qint64 metadata = 0;
  ForwardBytes bytes(device, at);
  auto refusal = [&](QByteArrayView type, qint64& left) -> const char* {
    at += 8 + left + 4;  // past the data and the checksum
    if (at > size) return kTellsPastItsBytes;
    const bool ancillary = type[0] & 0x20;
    if (ancillary && left > kMostPngAncillaryBytes) return kChunkTooLong;
    if (ancillary && (metadata += 8 + left + 4) > kMostMetadataBytes) return kTooMuchMetadata;
    if (at - offset > mostBytes) return kTooManyBytes;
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

// Why decoding the PNG at `offset` of `device` would cost far more than its pixels; empty when
// it would not, or when the decoder refuses it anyway (no sound header; beyond `limits`, which
// the size refuses: nothing of it is inflated).
QString PngCostRefusal(QIODevice& device, qint64 offset, const PictureLimits& limits) {
  const std::optional<PngLayout> png = PngLayoutAt(device, offset);
  if (!png || !SizeWithinLimits(png->size, limits)) return {};
  const PngScanlines& rows = png->rows;
  const qint64 chunksAt = png->chunksAt;
  // First the size of the image data alone, against what an encoder writes.
  const qint64 mostCompressed = MostImageData(rows);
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

}  // namespace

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
  const std::optional<PngScanlines> rows = ScanlinesOfPng(width, height, qint64(kChannels[colourType]) * header[8], header[12] != 0);
  if (!rows) return std::nullopt;
  return PngLayout{QSize(static_cast<int>(width), static_cast<int>(height)), *rows,
                   offset + kPngSignature.size() + 8 + 13 + 4};  // past the header and its checksum
}

QString PngRefusal(QIODevice& device, const PngPlace& place, const PictureLimits& limits) {
  qint64 mostBytes = std::numeric_limits<qint64>::max();
  if (limits.heldToPixels) {
    const std::optional<PngLayout> png = PngLayoutAt(device, place.offset);
    if (png && SizeWithinLimits(png->size, limits)) mostBytes = MostPngBytes(png->rows);
  }
  if (QString why = PngChunkRefusal(device, place.offset, mostBytes); !why.isEmpty()) return why;
  if (place.length > mostBytes) return QLatin1String(kTooManyBytes);
  return PngCostRefusal(device, place.offset, limits);
}

}  // namespace platform::pictures
