/*
 * Draws a text either as a single line or as wrapped lines fitted to the frame. Setters store the
 * value and queue a repaint. Text and font changes also set lineWidth_ to -1 so the cached single
 * line is rebuilt on the next paint. paintEvent takes one of two paths. For one line it reuses or
 * rebuilds the elided line_. Otherwise it lays the text out, keeps only the lines that fit the
 * height, centres the block vertically, and swaps the last kept line for an ellipsis-cut copy when
 * text remains after it.
 */
#include "platform/ui/Label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/ViewTools.h"

namespace platform {

namespace {

// `line` shortened at its end until it fits `width` with "…" after it.
QString CutWithEllipsis(QString line, const QFontMetricsF& metrics, double width) {
  static const QString ellipsis(QChar(0x2026));
  while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
  // Each round drops one character and then any trailing spaces, so a cut at a space gives "word…"
  // rather than "word …". If nothing fits, the result is the ellipsis alone, even if it is wider
  // than `width`.
  while (!line.isEmpty() && metrics.horizontalAdvance(line + ellipsis) > width) {
    // A trailing low surrogate is the second half of a pair, so both halves go together and the
    // string never ends in half a character.
    line.chop(line.size() > 1 && line.back().isLowSurrogate() ? 2 : 1);
    while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
  }
  return line + ellipsis;
}

}  // namespace

Label::Label(QWidget* parent) : View(parent) { Init(); }

Label::Label(const QRect& frame, QWidget* parent) : View(frame, parent) { Init(); }

void Label::Init() {
  font_ = SystemFont(17);
}

void Label::SetText(const QString& text) {
  // An unchanged text returns here, so the cached line_ survives and no repaint is queued.
  if (text == text_) return;
  text_ = text;
  // -1 never equals a real width, so the next single-line paint rebuilds line_.
  lineWidth_ = -1;
  update();
}

void Label::SetFont(const QFont& font) {
  font_ = font;
  lineWidth_ = -1;
  update();
}

void Label::SetTextColor(const QColor& color) {
  color_ = color;
  update();
}

void Label::SetTextAlignment(Qt::Alignment alignment) {
  // Vertical bits are dropped because paintEvent adds its own vertical centring.
  alignment_ = alignment & Qt::AlignHorizontal_Mask;
  update();
}

void Label::SetNumberOfLines(int lines) {
  // Negative counts become 0, which means no line limit.
  lines_ = std::max(0, lines);
  update();
}

void Label::SetLineSpacing(double points) {
  lineSpacing_ = points;
  update();
}

QSize Label::SizeThatFits(int width) const {
  // A single line never wraps, so it is measured at unbounded width 0. With lines_ 1 and width
  // 100, a long text still reports its full one-line width.
  const QSizeF size = TextSize(text_, font_, lines_ == 1 ? 0 : width, lineSpacing_, lines_);
  return QSize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
}

void Label::SizeToFit() {
  QSize size = SizeThatFits(width());
  // A wrapped label keeps its current width at most, so SizeToFit never widens it.
  if (lines_ != 1 && width() > 0) size.setWidth(std::min(size.width(), width()));
  resize(size);
}

void Label::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintViewBackground(painter, this);
  if (text_.isEmpty()) return;
  painter.setPen(color_);
  painter.setFont(font_);
  const double available = width();
  if (lines_ == 1) {
    // Rebuilt only when the width differs from the one line_ was made for.
    if (lineWidth_ != available) {
      QString line = text_;
      // Newlines become spaces so the one line shows all of the text.
      line.replace(QLatin1Char('\n'), QLatin1Char(' '));
      line_ = QFontMetricsF(font_).elidedText(line, Qt::ElideRight, available);
      lineWidth_ = available;
    }
    painter.drawText(QRectF(rect()), static_cast<int>(alignment_ | Qt::AlignVCenter), line_);
    return;
  }
  const QString text = TextForLayout(text_);
  QTextLayout layout(text, font_);
  // Only whole lines that fit the frame are drawn, as far as the line limit allows; when that
  // cuts the text, the last line drawn ends in "…".
  int maxLines = lines_;
  const QFontMetricsF metrics(font_);
  const double lineHeight = metrics.height();
  // The count of whole lines that fit the height, at least 1. For example, height 60, line height
  // 20 and spacing 4 give (60 + 4) / (20 + 4) = 2.67, so 2 lines.
  const int fitting = std::max(1, static_cast<int>((height() + lineSpacing_) / (lineHeight + lineSpacing_)));
  // No limit (0), or a limit above what fits, gives way to the frame's count.
  if (maxLines == 0 || maxLines > fitting) maxLines = fitting;
  LayoutText(layout, available, lineSpacing_, maxLines);
  // A line may stand taller than the font's own (a fallback font's glyphs): count what fits as laid out.
  int count = layout.lineCount();
  while (count > 1 && layout.lineAt(count - 1).rect().bottom() > height()) --count;
  const double used = count > 0 ? std::ceil(layout.lineAt(count - 1).rect().bottom()) : 0;
  // The laid-out block is centred in the frame. The offset never goes below 0, so a block taller
  // than the frame starts at the top.
  const double top = std::max(0.0, (height() - used) / 2);
  const auto xFor = [&](double lineWidth) {
    if (alignment_ & Qt::AlignHCenter) return (available - lineWidth) / 2;
    if (alignment_ & Qt::AlignRight) return available - lineWidth;
    return 0.0;
  };
  for (int i = 0; i < count; ++i) {
    const QTextLine line = layout.lineAt(i);
    const int end = line.textStart() + line.textLength();
    // If any non-space text follows the last kept line, that line is redrawn cut with an ellipsis.
    if (i == count - 1 && !QStringView(text).mid(end).trimmed().isEmpty()) {
      const QString cut = CutWithEllipsis(text.mid(line.textStart(), line.textLength()), metrics, available);
      // drawText at a point takes the baseline, so the line's ascent is added to its y.
      painter.drawText(QPointF(xFor(metrics.horizontalAdvance(cut)), top + line.y() + line.ascent()), cut);
    } else {
      // QTextLine::draw adds the line's own position, so only the vertical centring offset is
      // passed.
      line.draw(&painter, QPointF(xFor(line.naturalTextWidth()), top));
    }
  }
}

}  // namespace platform
