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

// Whether a picture of `size` is within `limits`' side and pixels.
inline bool SizeWithinLimits(const QSize& size, const PictureLimits& limits) {
  if (limits.maxSide > 0 && std::max(size.width(), size.height()) > limits.maxSide) return false;
  return qint64(size.width()) * size.height() <= limits.maxPixels;
}

}  // namespace platform::pictures
