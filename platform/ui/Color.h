#pragma once

#include <QColor>
#include <QString>

namespace platform {

// "#RRGGBB" -> opaque colour. The first character is skipped unseen; a pair that is missing
// or not hexadecimal reads as far as it is hexadecimal (nothing: 0).
QColor ColorWithString(const QString& text);
// Components 0-255, alpha 0-1.
QColor ColorWithRGB(int red, int green, int blue, double alpha = 1.0);

}  // namespace platform
