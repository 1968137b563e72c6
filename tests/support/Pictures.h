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

}  // namespace testing_support
