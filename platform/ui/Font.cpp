/*
 * Makes the application font at a pixel size, plain or bold, and measures text with QTextLayout.
 * TextSize turns line feeds into separators and then runs the same LayoutText pass that drawing
 * uses.
 */
#include "platform/ui/Font.h"

#include <QApplication>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace platform {

QFont SystemFont(double points) {
  QFont font = QApplication::font();
  font.setBold(false);
  // lround sends halves away from zero, so 12.5 gives 13; anything under 0.5 is raised to 1 so the
  // pixel size stays positive.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(points))));
  return font;
}

QFont BoldSystemFont(double points) {
  QFont font = SystemFont(points);
  font.setBold(true);
  return font;
}

QString TextForLayout(const QString& text) {
  QString result = text;
  result.replace(QLatin1Char('\n'), QChar::LineSeparator);
  return result;
}

QSizeF LayoutText(QTextLayout& layout, double width, double lineSpacing, int maxLines) {
  QTextOption option;
  option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  double y = 0;
  double used = 0;
  int lines = 0;
  for (;;) {
    if (maxLines > 0 && lines == maxLines) break;
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    if (width > 0) line.setLineWidth(width);
    // Spacing goes only between lines: two 15-high lines with spacing 4 end at y = 34.
    if (lines > 0) y += lineSpacing;
    line.setPosition(QPointF(0, y));
    y += line.height();
    used = std::max(used, static_cast<double>(line.naturalTextWidth()));
    ++lines;
  }
  layout.endLayout();
  // Width is the widest line's natural width, not the wrap width; both values are rounded up, and
  // text past maxLines gets no line.
  return QSizeF(std::ceil(used), std::ceil(y));
}

QSizeF TextSize(const QString& text, const QFont& font, double width, double lineSpacing, int maxLines) {
  if (text.isEmpty()) return QSizeF(0, 0);
  QTextLayout layout(TextForLayout(text), font);
  return LayoutText(layout, width, lineSpacing, maxLines);
}

}  // namespace platform
