#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

#include "platform/core/Images.h"

namespace testing_support {

// A PNG of `size` in one colour.
QByteArray PngBytes(const QSize& size, const QColor& colour = Qt::blue);
// A JPEG of a few hundred bytes whose header claims `size`: the pixel data is that of a tiny
// picture, so a decoder that trusts the header builds the whole claimed size.
QByteArray JpegClaiming(const QSize& size);
// An icon file (a cursor with `cursor`) of one entry holding `picture` (a PNG, say) whose
// directory claims `claimedSide` a side (256 at most, which the directory writes as 0).
QByteArray IconAround(const QByteArray& picture, int claimedSide = 16, bool cursor = false);
// A PNG of a few dozen bytes whose header (checksum and all) claims `size`.
QByteArray PngClaiming(const QSize& size);
// A BMP of a few dozen bytes whose header claims `size`.
QByteArray BmpClaiming(const QSize& size);
// A GIF of 35 bytes: a logical screen of `screen` and one frame of one pixel at `frameAt`.
QByteArray GifOfOnePixel(const QSize& screen, const QPoint& frameAt = QPoint());

struct NamedPicture {
  QString name;
  QByteArray bytes;
};
// A picture of a few dozen bytes in each format the app decodes from which the decoder makes
// `size`, whatever the frame or directory inside says.
QList<NamedPicture> PicturesMaking(const QSize& size);
// PicturesMaking of the sizes just beyond `limits`: one past the longest side, one row past the
// pixel count.
QList<NamedPicture> PicturesBeyond(const platform::PictureLimits& limits);
// Small, sound pictures in formats Qt itself reads but the app does not.
QList<NamedPicture> PicturesOfOtherFormats();

}  // namespace testing_support
