/*
 * Draws a row of dots centred in the view and moves one page per tap. current_ always stays within
 * 0..max(0, pages_ - 1), and hidesForSinglePage_ hides the control while there are fewer than two
 * pages.
 */
#include "platform/ui/PageControl.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/ViewTools.h"

namespace platform {

namespace {
constexpr double kDot = 7;
constexpr double kSpacing = 9;
}  // namespace

PageControl::PageControl(QWidget* parent) : View(parent) { Init(); }

PageControl::PageControl(const QRect& frame, QWidget* parent) : View(frame, parent) { Init(); }

void PageControl::Init() {}

void PageControl::SetNumberOfPages(int pages) {
  pages_ = std::max(0, pages);
  // This re-clamps the current page. For example, with current 4, setting 3 pages gives 2, and
  // setting 0 pages gives 0.
  current_ = std::clamp(current_, 0, std::max(0, pages_ - 1));
  UpdateVisibility();
  update();
}

void PageControl::SetCurrentPage(int page) {
  current_ = std::clamp(page, 0, std::max(0, pages_ - 1));
  update();
}

void PageControl::SetPageIndicatorTintColor(const QColor& color) {
  tint_ = color;
  update();
}

void PageControl::SetCurrentPageIndicatorTintColor(const QColor& color) {
  currentTint_ = color;
  update();
}

void PageControl::SetHidesForSinglePage(bool hides) {
  hidesForSinglePage_ = hides;
  UpdateVisibility();
}

void PageControl::UpdateVisibility() {
  // When the flag is off, visibility is left as it is, so turning it off does not show a hidden
  // control again.
  if (hidesForSinglePage_) setVisible(pages_ > 1);
}

void PageControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintViewBackground(painter, this);
  if (pages_ <= 0) return;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // For example, 3 pages take 3*7 + 2*9 = 39 pixels, so the first dot starts at (width - 39) / 2.
  const double total = pages_ * kDot + (pages_ - 1) * kSpacing;
  double x = (width() - total) / 2;
  const double y = (height() - kDot) / 2;
  for (int i = 0; i < pages_; ++i) {
    painter.setBrush(i == current_ ? currentTint_ : tint_);
    painter.drawEllipse(QRectF(x, y, kDot, kDot));
    x += kDot + kSpacing;
  }
}

// Accepting the press makes Qt deliver the matching release to this view.
void PageControl::mousePressEvent(QMouseEvent* event) { event->accept(); }

void PageControl::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (pages_ <= 1) return;
  // A tap at or right of the middle goes forward. A step past the first or last page returns
  // without calling the action, and SetCurrentPage never calls it.
  const int page = event->position().x() >= width() / 2.0 ? current_ + 1 : current_ - 1;
  if (page < 0 || page >= pages_) return;
  current_ = page;
  update();
  if (changed_) changed_();
}

}  // namespace platform
