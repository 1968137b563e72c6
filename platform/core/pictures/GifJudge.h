#pragma once

#include <QIODevice>
#include <QSize>
#include <QString>

namespace platform::pictures {

// What the GIF decoder paints the first frame of the GIF on `device` onto: the logical screen,
// grown to the frame where the frame reaches beyond it (as it does on a screen of 0 x 0), however
// small the frame itself. Invalid when there is no frame before the bytes end.
QSize GifCanvasSize(QIODevice& device);

// Why decoding the GIF on `device` would cost far more than its first frame's pixels: image data
// far longer, or codes painting far more, than the frame has. Empty when it would not, or when it
// has no frame (it tells no size then).
QString GifCostRefusal(QIODevice& device);

}  // namespace platform::pictures
