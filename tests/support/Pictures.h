#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>

namespace testing_support {

// A PNG of `size` in one colour.
QByteArray PngBytes(const QSize& size, const QColor& colour = Qt::blue);
// A JPEG of a few hundred bytes whose header claims `size`: the pixel data is that of a tiny
// picture, so a decoder that trusts the header builds the whole claimed size.
QByteArray JpegClaiming(const QSize& size);
// An icon file (a cursor with `cursor`) of one entry holding `picture` (a PNG, say) whose
// directory claims `claimedSide` a side (256 at most, which the directory writes as 0).
QByteArray IconAround(const QByteArray& picture, int claimedSide = 16, bool cursor = false);

}  // namespace testing_support
