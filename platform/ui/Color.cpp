/*
 * Turns hexadecimal colour text into an opaque QColor, and builds colours from 0-255 components
 * with a fractional alpha.
 */
#include "platform/ui/Color.h"

namespace platform {

namespace {

int HexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

// Reads up to two hex digits starting at `from` and stops at the end or at the first non-hex
// character: in "#1g" the pair at 1 reads 1.
int HexPair(const QString& text, int from) {
  int value = 0;
  for (int i = from; i < from + 2 && i < text.size(); ++i) {
    const int digit = HexDigit(text.at(i));
    if (digit < 0) break;
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace

QColor ColorWithString(const QString& text) {
  return QColor(HexPair(text, 1), HexPair(text, 3), HexPair(text, 5));
}

QColor ColorWithRGB(int red, int green, int blue, double alpha) {
  QColor color(red, green, blue);
  color.setAlphaF(alpha);
  return color;
}

}  // namespace platform
