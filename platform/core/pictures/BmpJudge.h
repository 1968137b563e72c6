#pragma once

#include <QIODevice>
#include <QString>

#include "platform/core/Images.h"

namespace platform::pictures {

// Why the BMP on `device` is refused from its bytes: with `limits.heldToPixels`, more bytes than an
// honest picture of its size takes; with `limits.whole`, shorter than its pixel data (rows of
// plain pixels past its end, or runs that end before their end-of-bitmap). Empty when it is not,
// or when the decoder refuses it anyway (a header it does not read, beyond `limits`).
QString BmpRefusal(QIODevice& device, const PictureLimits& limits);

}  // namespace platform::pictures
