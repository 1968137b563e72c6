#include "platform/ui/Label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/ViewTools.h"

namespace platform {

Label::Label(QWidget* parent) : View(parent) { Init(); }

Label::Label(const QRect& frame, QWidget* parent) : View(frame, parent) { Init(); }

void Label::Init() {
  font_ = SystemFont(17);
}

void Label::SetText(const QString& text) {
  if (text == text_) return;
  text_ = text;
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
  alignment_ = alignment & Qt::AlignHorizontal_Mask;
  update();
}

void Label::SetNumberOfLines(int lines) {
  lines_ = std::max(0, lines);
  update();
}

void Label::SetLineSpacing(double points) {
  lineSpacing_ = points;
  update();
}

QSize Label::SizeThatFits(int width) const {
  const QSizeF size = TextSize(text_, font_, lines_ == 1 ? 0 : width, lineSpacing_, lines_);
  return QSize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
}

void Label::SizeToFit() {
  QSize size = SizeThatFits(width());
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
    if (lineWidth_ != available) {
      QString line = text_;
      line.replace(QLatin1Char('\n'), QLatin1Char(' '));
      line_ = QFontMetricsF(font_).elidedText(line, Qt::ElideRight, available);
      lineWidth_ = available;
    }
    painter.drawText(QRectF(rect()), static_cast<int>(alignment_ | Qt::AlignVCenter), line_);
    return;
  }
  QTextLayout layout(TextForLayout(text_), font_);
  // Only whole lines that fit the frame are drawn, as far as the line limit allows.
  int maxLines = lines_;
  const double lineHeight = QFontMetricsF(font_).height();
  const int fitting = std::max(1, static_cast<int>((height() + lineSpacing_) / (lineHeight + lineSpacing_)));
  if (maxLines == 0 || maxLines > fitting) maxLines = fitting;
  const QSizeF used = LayoutText(layout, available, lineSpacing_, maxLines);
  const double top = std::max(0.0, (height() - used.height()) / 2);
  for (int i = 0; i < layout.lineCount(); ++i) {
    const QTextLine line = layout.lineAt(i);
    double x = 0;
    if (alignment_ & Qt::AlignHCenter) x = (available - line.naturalTextWidth()) / 2;
    else if (alignment_ & Qt::AlignRight) x = available - line.naturalTextWidth();
    line.draw(&painter, QPointF(x, top));
  }
}

}  // namespace platform
