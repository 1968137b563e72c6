#pragma once

#include <QIODevice>
#include <QString>

#include "platform/core/Images.h"

namespace platform::pictures {

// Why the JPEG on `device` is refused from its markers: far more scans than an encoder writes, or
// arithmetic coding; with `limits.whole`, no end marker after its last scan. Empty when it is not.
QString JpegRefusal(QIODevice& device, const PictureLimits& limits);

}  // namespace platform::pictures
