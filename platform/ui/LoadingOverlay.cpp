/*
 * Covers a view with a dimmed, click-absorbing layer holding a rounded dark box, optional title
 * and message labels, and a spinner. The constructor builds the children. Layout, run on every
 * resize, stacks the labels, sizes and centres the box, and places the spinner. ShowIn reparents
 * the overlay and records it in a shared list. Dismiss removes it from that list, stops the
 * spinner, detaches it and schedules deletion. dismissed_ then makes later ShowIn and Dismiss
 * calls do nothing.
 */
#include "platform/ui/LoadingOverlay.h"

#include <QMouseEvent>

#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShownViews.h"
#include "platform/ui/ViewTools.h"

namespace platform {

namespace {

constexpr int kBoxWidth = 284;
constexpr int kPadding = 16;
constexpr int kSpinnerSide = 37;

// One list shared by all overlays, built on its first use.
ShownViews<LoadingOverlay>& Shown() {
  static ShownViews<LoadingOverlay> overlays;
  return overlays;
}

}  // namespace

LoadingOverlay::LoadingOverlay(const QString& title, const QString& message) : title_(title), message_(message) {
  SetBackgroundColor(this, QColor(0, 0, 0, 100));
  box_ = new View(this);
  SetBackgroundColor(box_, QColor(0x22, 0x2a, 0x3a, 235));
  SetCornerRadius(box_, 10);
  // An empty title or message gets no label, so Layout's findChild skips it.
  for (const auto& [name, text, font] : {std::tuple{"LoadingTitle", title_, BoldSystemFont(17)},
                                          std::tuple{"LoadingMessage", message_, SystemFont(15)}}) {
    if (text.isEmpty()) continue;
    auto* label = new Label(box_);
    // The object name lets Layout find each label again without keeping a pointer to it.
    label->setObjectName(QLatin1String(name));
    label->SetFont(font);
    label->SetTextColor(Qt::white);
    label->SetTextAlignment(Qt::AlignHCenter);
    label->SetNumberOfLines(0);
    label->SetText(text);
  }
  spinner_ = new ActivityIndicator(ActivityIndicatorStyle::White, box_);
  spinner_->resize(kSpinnerSide, kSpinnerSide);
  spinner_->StartAnimating();
}

void LoadingOverlay::Layout() {
  const int textWidth = kBoxWidth - 2 * kPadding;
  int y = kPadding + 4;
  for (const char* name : {"LoadingTitle", "LoadingMessage"}) {
    if (auto* label = box_->findChild<Label*>(QLatin1String(name))) {
      const int height = label->SizeThatFits(textWidth).height();
      label->setGeometry(kPadding, y, textWidth, height);
      y += height + 6;
    }
  }
  // With only a title 22 high: y = 20 + 22 + 6 = 48, so the box is 136 high and the spinner's top
  // is 136 - 80 - 8 = 48.
  const int boxHeight = y + 88;
  box_->setGeometry((width() - kBoxWidth) / 2, (height() - boxHeight) / 2, kBoxWidth, boxHeight);
  const int spinnerY = boxHeight - 80 - (title_.isEmpty() ? 0 : 8);
  // x 120 plus the 37-wide spinner puts its centre near the middle of the 284-wide box.
  spinner_->setGeometry(120, spinnerY, kSpinnerSide, kSpinnerSide);
}

QRect LoadingOverlay::BoxFrame() const { return box_->geometry(); }

void LoadingOverlay::ShowIn(QWidget* view) {
  if (dismissed_ || !view) return;
  setParent(view);
  setGeometry(view->rect());
  Shown().Add(this);
  raise();
  show();
}

void LoadingOverlay::Dismiss() {
  if (dismissed_) return;
  dismissed_ = true;
  Shown().Remove(this);
  spinner_->StopAnimating();
  hide();
  setParent(nullptr);
  deleteLater();
}

QList<LoadingOverlay*> LoadingOverlay::VisibleOverlays() { return Shown().List(); }

void LoadingOverlay::resizeEvent(QResizeEvent* event) {
  View::resizeEvent(event);
  Layout();
}

// Accepting every press keeps clicks from reaching the views underneath.
void LoadingOverlay::mousePressEvent(QMouseEvent* event) { event->accept(); }

}  // namespace platform
