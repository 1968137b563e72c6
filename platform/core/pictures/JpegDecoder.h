#pragma once

#include <QIODevice>
#include <QImage>
#include <QImageIOHandler>
#include <QSize>
#include <QString>

namespace platform::pictures {

// The JPEG on `device`, from its start, decoded with libjpeg as Qt's reader decodes it (the same
// format, pixels, colour space from its profile, reduction for `scaledSize` and scaling after,
// turned by `transformation`), or a null image with the reason in `error`. Unlike Qt's reader it
// hears every warning libjpeg gives, and refuses the picture as soon as one tells of data lost or
// broken (data ending early, a bad code, a lost restart marker, an inconsistent progression),
// whatever came before it; warnings that lose nothing (bytes skipped before a marker, the end
// marker too, an unknown revision or colour transform) pass. libjpeg's own memory is
// held to the allocation limit Qt's reader is (QImageReader::allocationLimit): a picture it would
// need more for, a progressive one held whole as coefficients, is refused before its scans are
// read. Comments are not kept as the image's texts.
QImage DecodeWholeJpeg(QIODevice& device, const QSize& scaledSize, QImageIOHandler::Transformations transformation,
                       QString* error = nullptr);

}  // namespace platform::pictures
