#pragma once

#include <QIODevice>
#include <QSize>
#include <QString>

#include "platform/core/Images.h"

namespace platform::pictures {

// What the GIF decoder paints the first frame of the GIF on `device` onto: the logical screen,
// grown to the frame where the frame reaches beyond it (as it does on a screen of 0 x 0), however
// small the frame itself. Invalid when there is no frame before the bytes end.
QSize GifCanvasSize(QIODevice& device);

// Why the GIF on `device` is refused from its bytes: extensions before its first frame carrying
// more metadata than a photo does; decoding would cost far more than the first frame's pixels
// (image data far longer, or codes painting far more, than the frame has); with
// `limits.heldToPixels`, more bytes than an honest picture of its size takes; with `limits.whole`,
// cut short (the frame's data ending before its pixels are painted, or no trailer after it). Empty
// when it is not, or when it has no frame (it tells no size then).
QString GifRefusal(QIODevice& device, const PictureLimits& limits);

}  // namespace platform::pictures
