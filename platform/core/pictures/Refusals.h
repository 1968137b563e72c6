#pragma once

#include <QSize>
#include <algorithm>

#include "platform/core/Images.h"

namespace platform::pictures {

// Why a picture is refused for its cost, or for being cut short or broken.
inline constexpr char kTooManyScans[] = "picture holds far more scans than an encoder writes";
inline constexpr char kTooMuchImageData[] = "picture holds far more compressed data than its pixels need";
inline constexpr char kTooMuchText[] = "picture holds far more compressed text or profile than a picture carries";
inline constexpr char kTellsPastItsBytes[] = "picture tells of more bytes than it holds";
inline constexpr char kChunkTooLong[] = "picture holds a chunk far longer than a picture carries";
inline constexpr char kKeywordUnended[] = "picture holds a text whose keyword does not end";
inline constexpr char kArithmetic[] = "picture is coded arithmetically, as no camera writes it";
inline constexpr char kCutOff[] = "picture's data end before the picture does";
inline constexpr char kDataLost[] = "picture's data are broken: the decoder filled in what it could not read";
inline constexpr char kNotLookedOver[] = "picture comes on a stream that cannot be looked over before decoding";
inline constexpr char kTooMuchMetadata[] = "picture carries far more metadata than a photo does";
inline constexpr char kTooManyBytes[] = "picture takes far more bytes than a photo of its pixels";

// The metadata one picture may carry in all (a PNG's ancillary chunks, a JPEG's APPn and comment
// segments, a GIF's extensions; each counted whole, with its marker, head and lengths), as each
// chunk already is bounded: decoders read it all before the pixels, Qt keeping JPEG comments as
// text (some six times their bytes), so 100 MB of it costs seconds and a gigabyte. A phone photo
// carries EXIF of 64 KiB at most (one segment, its thumbnail in it), a colour profile of a few KiB
// (the largest, a printer's, a few MiB) and XMP of a few KiB, which a phone's portrait (its depth
// map, in extended XMP) or an editor's history grows to a MiB or two: together far under 8 MiB,
// the most one PNG chunk may take. Read, 8 MiB costs at most about twice what decoding a phone's
// 12-megapixel photo does, in time and memory (bench/ImagesBench.cpp, images-picked).
inline constexpr qint64 kMostMetadataBytes = 8 * 1024 * 1024;
// A picture whose bytes are held to its pixels (PictureLimits::heldToPixels) may take the most an
// encoder writes for its pixels, the metadata above, and this for headers, tables and palettes.
inline constexpr qint64 kHeldSlackBytes = 64 * 1024;

// Whether a picture of `size` is within `limits`' side and pixels.
inline bool SizeWithinLimits(const QSize& size, const PictureLimits& limits) {
  if (limits.maxSide > 0 && std::max(size.width(), size.height()) > limits.maxSide) return false;
  return qint64(size.width()) * size.height() <= limits.maxPixels;
}

}  // namespace platform::pictures
