#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

// Layout heights that depend on the system version (its leading number), and text measuring.
class FoundationCommon {
 public:
  // The title bar with the status area: 44 before version 7, 64 from 7 on.
  static double getNavBarHeight();
  static double getAdapterHeight();
  // The height `text` needs laid out within `rect`'s size with `font`; lines that do not fit
  // are cut, the last visible one truncated. 0 for an absent (null) text.
  static double getTextFontSize(const QString& text, const QRectF& rect, const QFont& font);

 private:
  static bool BeforeVersion7();
};
