#pragma once

#include <QIODevice>
#include <QString>

#include "platform/core/Images.h"

namespace platform::pictures {

// Why the JPEG on `device` is refused from its markers: far more scans than an encoder writes,
// arithmetic coding, or more metadata than a photo carries; with `limits.heldToPixels`, more bytes
// than an honest photo of its frame's size takes; with `limits.whole`, no end marker after its
// last scan. Empty when it is not.
QString JpegRefusal(QIODevice& device, const PictureLimits& limits);

}  // namespace platform::pictures
