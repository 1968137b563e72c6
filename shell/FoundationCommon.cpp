/*
 * Answers bar heights that depend on the system version's leading number, and measures text
 * heights with the platform's text measurer.
 */
#include "shell/FoundationCommon.h"

#include "platform/ui/Device.h"
#include "platform/ui/Font.h"

bool FoundationCommon::BeforeVersion7() {
  // Only the leading integer counts: "6.1" is 6, "7.0" and "8.3" are 7 and 8.
  return platform::Device::SystemVersion().section(QLatin1Char('.'), 0, 0).toInt() < 7;
}

double FoundationCommon::getNavBarHeight() { return BeforeVersion7() ? 44.0 : 64.0; }

// Before version 7 this is 44; from version 7 on it is 0.
double FoundationCommon::getAdapterHeight() { return BeforeVersion7() ? 44.0 : 0.0; }

double FoundationCommon::getTextFontSize(const QString& text, const QRectF& rect, const QFont& font) {
  if (text.isNull()) return 0;
  const double whole = platform::TextSize(text, font, rect.width()).height();
  if (whole <= rect.height()) return whole;
  // Keep the lines that fit in the rectangle.
  double fitting = 0;
  // Adds one line at a time. It stops when a height no longer fits the rectangle, or when the
  // height stops growing because the text has run out of lines, and it keeps the last height that
  // fitted.
  for (int lines = 1;; ++lines) {
    const double height = platform::TextSize(text, font, rect.width(), 0, lines).height();
    if (height > rect.height() || height <= fitting) break;
    fitting = height;
  }
  return fitting;
}
