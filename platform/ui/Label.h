#pragma once

#include <QColor>
#include <QFont>

#include "platform/ui/View.h"

namespace platform {

// A text, vertically centred in its frame as on the phone. Wraps when it may use more than
// one line; a text cut by the frame or the line limit ends in "…" on its last line.
class Label : public View {
 public:
  explicit Label(QWidget* parent = nullptr);
  explicit Label(const QRect& frame, QWidget* parent = nullptr);

  void SetText(const QString& text);
  const QString& Text() const { return text_; }
  void SetFont(const QFont& font);
  const QFont& Font() const { return font_; }
  void SetTextColor(const QColor& color);
  const QColor& TextColor() const { return color_; }
  // Horizontal alignment (Qt::AlignLeft, AlignHCenter, AlignRight).
  void SetTextAlignment(Qt::Alignment alignment);
  Qt::Alignment TextAlignment() const { return alignment_; }
  // 0: as many lines as the text needs; 1 by default.
  void SetNumberOfLines(int lines);
  int NumberOfLines() const { return lines_; }
  void SetLineSpacing(double points);

  // The size the text needs at `width` (0: unbounded), within the line limit.
  QSize SizeThatFits(int width) const;
  // Keeps the origin and takes the size the text needs at the current width.
  void SizeToFit();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Init();

  QString text_;
  QFont font_;
  QColor color_ = Qt::black;
  Qt::Alignment alignment_ = Qt::AlignLeft;
  int lines_ = 1;
  double lineSpacing_ = 0;
  // The single line as last drawn (ended in "..." where it did not fit) and the width it was
  // made for: a screen repaints its labels far more often than their text or size changes.
  QString line_;
  double lineWidth_ = -1;
};

}  // namespace platform
