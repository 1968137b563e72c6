/*
 * Builds a centred progress box over a parent widget: a translucent rounded box holding a spinner
 * and two wrapping labels. Every setter stores its value and calls Layout, which sizes the box
 * around what is visible. Show and Hide add and remove the HUD in a shared list, fade the whole
 * view and cancel any pending delayed hide. Finish runs once hidden and, when asked, detaches and
 * deletes the HUD.
 */
#include "platform/ui/ProgressHud.h"

#include <QPointer>
#include <cmath>

#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShownViews.h"
#include "platform/ui/ViewTools.h"

namespace platform {

namespace {

constexpr double kFadeSeconds = 0.3;
constexpr int kMaxTextWidth = 260;

ShownViews<ProgressHud>& Shown() {
  static ShownViews<ProgressHud> huds;
  return huds;
}

}  // namespace

ProgressHud::ProgressHud(QWidget* view) : View(view) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  box_ = new View(this);
  SetBackgroundColor(box_, QColor(0, 0, 0, 204));
  SetCornerRadius(box_, 10);
  spinner_ = new ActivityIndicator(ActivityIndicatorStyle::WhiteLarge, box_);
  label_ = new Label(box_);
  label_->SetFont(BoldSystemFont(16));
  label_->SetTextColor(Qt::white);
  label_->SetTextAlignment(Qt::AlignHCenter);
  label_->SetNumberOfLines(0);
  details_ = new Label(box_);
  details_->SetFont(BoldSystemFont(12));
  details_->SetTextColor(Qt::white);
  details_->SetTextAlignment(Qt::AlignHCenter);
  details_->SetNumberOfLines(0);
  if (view) setGeometry(view->rect());
  hide();
}

ProgressHud* ProgressHud::ShowAddedTo(QWidget* view, bool animated) {
  auto* hud = new ProgressHud(view);
  hud->Show(animated);
  return hud;
}

void ProgressHud::SetMode(ProgressHudMode mode) {
  mode_ = mode;
  Layout();
}

void ProgressHud::SetLabelText(const QString& text) {
  label_->SetText(text);
  Layout();
}

void ProgressHud::SetDetailsLabelText(const QString& text) {
  details_->SetText(text);
  Layout();
}

void ProgressHud::SetLabelFont(const QFont& font) {
  label_->SetFont(font);
  Layout();
}

void ProgressHud::SetDetailsLabelFont(const QFont& font) {
  details_->SetFont(font);
  Layout();
}

void ProgressHud::SetMargin(double margin) {
  margin_ = margin;
  Layout();
}

void ProgressHud::SetYOffset(double offset) {
  yOffset_ = offset;
  Layout();
}

QString ProgressHud::LabelText() const { return label_->Text(); }
QString ProgressHud::DetailsLabelText() const { return details_->Text(); }
QRect ProgressHud::BoxFrame() const { return box_->geometry(); }

// Stacks spinner, label and details top to bottom with 4-pixel gaps, each text wrapped to at most
// 260 wide; for example a 37x37 spinner and a 100x20 label give content 100x61 and, with margin
// 20, a 140x101 box.
void ProgressHud::Layout() {
  const int margin = static_cast<int>(std::lround(margin_));
  int contentWidth = 0;
  int contentHeight = 0;
  const bool spinning = mode_ == ProgressHudMode::Indeterminate;
  if (spinning) {
    contentWidth = spinner_->width();
    contentHeight = spinner_->height();
  }
  spinner_->setVisible(spinning);
  if (spinning && !spinner_->IsAnimating()) spinner_->StartAnimating();
  QSize labelSize;
  QSize detailsSize;
  if (!label_->Text().isEmpty()) {
    labelSize = label_->SizeThatFits(kMaxTextWidth).boundedTo(QSize(kMaxTextWidth, 1000));
    contentWidth = std::max(contentWidth, labelSize.width());
    // The 4-pixel gap is added only when something already sits above.
    contentHeight += (contentHeight ? 4 : 0) + labelSize.height();
  }
  if (!details_->Text().isEmpty()) {
    detailsSize = details_->SizeThatFits(kMaxTextWidth).boundedTo(QSize(kMaxTextWidth, 1000));
    contentWidth = std::max(contentWidth, detailsSize.width());
    contentHeight += (contentHeight ? 4 : 0) + detailsSize.height();
  }
  const int boxWidth = contentWidth + 2 * margin;
  const int boxHeight = contentHeight + 2 * margin;
  int y = margin;
  if (spinning) {
    spinner_->move((boxWidth - spinner_->width()) / 2, y);
    y += spinner_->height() + 4;
  }
  label_->setVisible(!labelSize.isEmpty());
  if (!labelSize.isEmpty()) {
    label_->setGeometry(margin, y, contentWidth, labelSize.height());
    y += labelSize.height() + 4;
  }
  details_->setVisible(!detailsSize.isEmpty());
  if (!detailsSize.isEmpty()) details_->setGeometry(margin, y, contentWidth, detailsSize.height());
  // Centred horizontally; vertically the half-difference is rounded after adding yOffset_, so a
  // negative offset lifts the box.
  box_->setGeometry((width() - boxWidth) / 2, static_cast<int>(std::lround((height() - boxHeight) / 2.0 + yOffset_)),
                    boxWidth, boxHeight);
}

void ProgressHud::Show(bool animated) {
  // A pending delayed hide is dropped so it cannot undo this show.
  hideTimer_.Cancel();
  showing_ = true;
  Shown().Add(this);
  if (parentWidget()) setGeometry(parentWidget()->rect());
  Layout();
  raise();
  show();
  if (!animated) {
    SetAlpha(this, 1);
    return;
  }
  const QRect frame = box_->geometry();
  SetAlpha(this, 0);
  if (zoom_) {
    // The box starts 1.5 times larger about the same centre, and the animation brings it back to
    // frame; 140x100 starts as 210x150.
    const QSize big = frame.size() * 1.5;
    box_->setGeometry(QRect(QPoint(frame.center().x() - big.width() / 2, frame.center().y() - big.height() / 2), big));
  }
  // Guarded pointer, since the box may be gone by the time the animation step runs.
  QPointer<QWidget> box = box_;
  Animation::Animate(kFadeSeconds, [this, box, frame] {
    SetAlpha(this, 1);
    if (box) box->setGeometry(frame);
  });
}

void ProgressHud::Hide(bool animated) {
  // Repeated hides are ignored, so each show gets one hide.
  if (!showing_) return;
  showing_ = false;
  hideTimer_.Cancel();
  Shown().Remove(this);
  if (!animated) {
    Finish();
    return;
  }
  // The completion checks self because the HUD may have been deleted before the fade ends.
  QPointer<ProgressHud> self(this);
  Animation::Animate(kFadeSeconds, [this] { SetAlpha(this, 0); }, [self](bool) {
    if (self) self->Finish();
  });
}

void ProgressHud::Hide(bool animated, double afterSeconds) {
  hideTimer_.Cancel();
  // Restarting replaces any earlier delayed hide, so only the latest delay counts.
  hideTimer_ = RunLoop::After(afterSeconds, Guard(this), [this, animated] { Hide(animated); });
}

void ProgressHud::Finish() {
  // A Show called during the fade sets showing_ again, and the finished fade then leaves the HUD
  // up.
  if (showing_) return;
  hide();
  spinner_->StopAnimating();
  if (removeOnHide_) {
    // Unparenting takes it off the view at once; the deletion waits for the event loop.
    setParent(nullptr);
    deleteLater();
  }
}

QList<ProgressHud*> ProgressHud::VisibleHuds() { return Shown().List(); }

void ProgressHud::resizeEvent(QResizeEvent* event) {
  View::resizeEvent(event);
  Layout();
}

}  // namespace platform
