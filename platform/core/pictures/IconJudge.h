#pragma once

#include <QIODevice>
#include <QSize>
#include <optional>

#include "platform/core/pictures/PngJudge.h"

namespace platform::pictures {

// The size of the PNG stored as entry `index` of the icon (or cursor) on `device`: its directory
// claims at most 256 x 256, but the decoder decodes a PNG at its own size. Nothing when the entry
// holds no PNG, an invalid size when its PNG tells none the decoder would take.
std::optional<QSize> PngInIconSize(QIODevice& device, int index);

// Where the PNG lies that entry `index` of the icon on `device` holds (the decoder reads as many
// bytes as the directory says); nothing when it holds none.
std::optional<PngPlace> PngInIcon(QIODevice& device, int index);

}  // namespace platform::pictures
