#include "platform/ui/TextDrag.h"

#include <QAbstractScrollArea>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <cmath>

namespace platform {

namespace {

bool IsReadOnlyText(const QAbstractScrollArea* area) {
  if (auto* text = qobject_cast<const QTextEdit*>(area)) return text->isReadOnly();
  if (auto* text = qobject_cast<const QPlainTextEdit*>(area)) return text->isReadOnly();
  return false;
}

// Points one step of the vertical scroll bar moves the text: plain text scrolls by lines.
double PointsPerVerticalStep(const QAbstractScrollArea* area) {
  auto* plain = qobject_cast<const QPlainTextEdit*>(area);
  if (!plain) return 1;
  const QTextLayout* layout = plain->document()->firstBlock().layout();
  if (layout && layout->lineCount() > 0 && layout->lineAt(0).height() > 0) return layout->lineAt(0).height();
  return plain->fontMetrics().height();
}

}  // namespace

TextDrag::TextDrag(QAbstractScrollArea* text) : GestureRecognizer(text, nullptr) {}

bool TextDrag::Scrolls(const QAbstractScrollArea* area) {
  const auto scrolls = [](Qt::ScrollBarPolicy policy, const QScrollBar* bar) {
    return policy != Qt::ScrollBarAlwaysOff && bar->maximum() > bar->minimum();
  };
  return scrolls(area->verticalScrollBarPolicy(), area->verticalScrollBar()) ||
         scrolls(area->horizontalScrollBarPolicy(), area->horizontalScrollBar());
}

QAbstractScrollArea* TextDrag::Text() const { return static_cast<QAbstractScrollArea*>(View()); }

bool TextDrag::Follows() const {
  const QAbstractScrollArea* text = Text();
  return text->isEnabled() && IsReadOnlyText(text) && Scrolls(text);
}

void TextDrag::TouchBegan(const Touch& touch, qint64) {
  taken_ = false;
  // A finger on a scroll bar drags the bar.
  const QWidget* text = Text()->viewport();
  if (touch.view != text && !text->isAncestorOf(touch.view)) Reset();
}

void TextDrag::TouchMoved(const Touch& touch, qint64) {
  if (!IsTracking()) return;
  QAbstractScrollArea* text = Text();
  if (!taken_) {
    // Asked as the finger leaves the tap distance, as a scroll view around asks: the press may
    // have changed what the text is.
    if (!PastTapDistance(start_.globalPosition, touch.globalPosition)) return;
    if (!Follows()) {
      Reset();
      return;
    }
    taken_ = true;
    startValues_ = QPoint(text->horizontalScrollBar()->value(), text->verticalScrollBar()->value());
    TakeTouch();
  }
  current_ = touch;
  const QPointF moved = touch.globalPosition - start_.globalPosition;
  // A scroll bar keeps its value within its range; one that is off stays where it is.
  if (text->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
    text->horizontalScrollBar()->setValue(startValues_.x() - static_cast<int>(std::lround(moved.x())));
  }
  if (text->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
    const double step = PointsPerVerticalStep(text);
    text->verticalScrollBar()->setValue(startValues_.y() - static_cast<int>(std::lround(moved.y() / step)));
  }
}

void TextDrag::TouchEnded(const Touch&, qint64) { TouchCancelled(); }

void TextDrag::TouchCancelled() {
  taken_ = false;
  Reset();
}

}  // namespace platform
