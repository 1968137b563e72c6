#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QSize>
#include <QString>
#include <optional>

#include "platform/core/Images.h"

namespace platform::pictures {

// A PNG: the signature, then chunks (length, type, data, checksum), the header (IHDR) first, up to
// the end (IEND).
extern const QByteArray kPngSignature;

// Where a PNG lies on a device: alone, or as a picture of an icon.
struct PngPlace {
  qint64 offset;
  qint64 length;
};

// The rows of a PNG picture as they come out of its stream, each led by a byte telling its
// filter, and how many there are.
struct PngScanlines {
  qint64 bytes = 0;
  qint64 count = 0;
};

// The PNG at `offset` of a device as far as its header tells: the picture's size, its rows, and
// where the chunks after the header start.
struct PngLayout {
  QSize size;
  PngScanlines rows;
  qint64 chunksAt;
};
// Nothing without a sound header, nor for one whose rows take more bytes than any picture's do
// (sides of 2^31 at 16 bits a channel): nothing is counted past what its numbers hold.
std::optional<PngLayout> PngLayoutAt(QIODevice& device, qint64 offset);

// Why the PNG at `place` of `device` is refused from its bytes: a chunk telling more bytes than
// there are or more than a picture carries, more metadata in all than a photo carries, a text
// whose keyword never ends; then, within `limits`, more bytes than an honest photo of its pixels
// takes (with `limits.heldToPixels`), image data far longer than its rows need, or compressed text
// and profile taking or inflating to far more than a picture carries. Empty when it is not.
QString PngRefusal(QIODevice& device, const PngPlace& place, const PictureLimits& limits);

}  // namespace platform::pictures
