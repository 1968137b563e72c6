/*
 * Builds and lays out an alert: a dimmed backdrop holding a 270 px box, with optional title and
 * message labels above the buttons, centred in the alert. Layout fits the texts into what the
 * window height leaves once the buttons are placed, using WholeLines to cut a label at a whole
 * line, and puts two buttons side by side or stacks them. A file-wide ShownViews list is kept
 * through SetListed and the destructor, and taps and dismissals go to a weakly held delegate.
 */
#include "platform/ui/AlertView.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShownViews.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

constexpr int kBoxWidth = 270;
constexpr int kPadding = 16;
constexpr int kButtonHeight = 44;
// What a title of two buttons side by side keeps clear of its half's edges.
constexpr int kButtonInset = 8;
// What the box leaves of the window above and below it, at the least.
constexpr int kWindowMargin = 20;

ShownViews<AlertView>& Shown() {
  static ShownViews<AlertView> alerts;
  return alerts;
}

// The height `label` gets out of `room` at `width`: all it `needs`, else its whole lines that fit.
int WholeLines(const Label* label, int width, int room, int needs) {
  // Otherwise it measures 1, 2, 3… lines and stops when a height exceeds `room` or stops growing
  // because the text ran out; if even one line is too tall, the result is 0.
  if (!label || room >= needs) return needs;
  int fits = 0;
  for (int lines = 1;; ++lines) {
    const int height = static_cast<int>(std::ceil(TextSize(label->Text(), label->Font(), width, 0, lines).height()));
    if (height > room || height <= fits) return fits;
    fits = height;
  }
}

}  // namespace

AlertView::AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
                     const QStringList& buttons)
    : title_(title), message_(message), buttons_(buttons) {
  delegate_.Set(delegate);
  SetBackgroundColor(this, QColor(0, 0, 0, 100));
  Build();
}

AlertView::~AlertView() { Shown().Remove(this); }

void AlertView::SetDelegate(AlertViewDelegate* delegate) { delegate_.Set(delegate); }

void AlertView::Build() {
  box_ = new View(this);
  SetBackgroundColor(box_, QColor(248, 248, 248));
  SetCornerRadius(box_, 8);
  if (!title_.isEmpty()) {
    auto* label = new Label(box_);
    label->setObjectName(QStringLiteral("AlertTitle"));
    label->SetFont(BoldSystemFont(17));
    label->SetNumberOfLines(0);
    label->SetTextAlignment(Qt::AlignHCenter);
    label->SetText(title_);
  }
  if (!message_.isEmpty()) {
    auto* label = new Label(box_);
    label->setObjectName(QStringLiteral("AlertMessage"));
    label->SetFont(SystemFont(13));
    label->SetNumberOfLines(0);
    label->SetTextAlignment(Qt::AlignHCenter);
    label->SetText(message_);
  }
  for (int i = 0; i < buttons_.size(); ++i) {
    Button* button = AddButton(box_, i, buttons_[i]);
    button->SetTitleColor(ColorWithString(QStringLiteral("#007AFF")));
  }
  // Laying out at once gives the box a geometry right after construction, sized to the alert's
  // height at that moment.
  Layout();
}

void AlertView::Layout() {
  const QList<Button*>& buttons = Buttons();
  // Two buttons stand side by side where both titles fit their halves, the second in bold.
  const QFontMetricsF bold(BoldSystemFont(17));
  const bool sideBySide = buttons.size() == 2 && std::all_of(buttons.begin(), buttons.end(), [&](const Button* button) {
    // Each title in bold 17 must fit 270 / 2 - 16 = 119 px; a third button, or one long title,
    // stacks them.
    return bold.horizontalAdvance(button->Title()) <= kBoxWidth / 2 - 2 * kButtonInset;
  });
  for (int i = 0; i < buttons.size(); ++i) buttons[i]->SetTitleFont(sideBySide && i == 1 ? BoldSystemFont(17) : SystemFont(17));
  int buttonsHeight = sideBySide ? kButtonHeight : kButtonHeight * static_cast<int>(buttons.size());
  if (buttons.isEmpty()) buttonsHeight = 8;
  auto* title = box_->findChild<Label*>(QStringLiteral("AlertTitle"));
  auto* message = box_->findChild<Label*>(QStringLiteral("AlertMessage"));
  const int textWidth = kBoxWidth - 2 * kPadding;
  const int titleNeeds = title ? title->SizeThatFits(textWidth).height() : 0;
  const int messageNeeds = message ? message->SizeThatFits(textWidth).height() : 0;
  const int gaps = (title ? 4 : 0) + (message ? 4 : 0);
  // The buttons always show whole: the texts get what the window leaves, the title first up to
  // half of it, and a text cut there ends in "…" on its last whole line.
  const int room = std::max(0, height() - 2 * kWindowMargin - (kPadding + 4) - gaps - kPadding - buttonsHeight);
  const int titleHeight =
      WholeLines(title, textWidth, std::min(titleNeeds, std::max(room - messageNeeds, room / 2)), titleNeeds);
  const int messageHeight = WholeLines(message, textWidth, std::min(messageNeeds, room - titleHeight), messageNeeds);
  int y = kPadding + 4;
  // Title above message, each followed by a 4 px gap; an absent label is skipped.
  for (const auto& [label, labelHeight] : {std::pair{title, titleHeight}, std::pair{message, messageHeight}}) {
    if (!label) continue;
    label->setGeometry(kPadding, y, textWidth, labelHeight);
    y += labelHeight + 4;
  }
  y += kPadding;
  for (int i = 0; i < buttons.size(); ++i) {
    if (sideBySide) {
      // Side by side, the buttons sit at x 0 and 135 on the same row, and y advances once, after
      // the loop.
      buttons[i]->setGeometry(i * kBoxWidth / 2, y, kBoxWidth / 2, kButtonHeight);
    } else {
      buttons[i]->setGeometry(0, y, kBoxWidth, kButtonHeight);
      y += kButtonHeight;
    }
  }
  if (sideBySide) y += kButtonHeight;
  if (buttons.isEmpty()) y += 8;
  // y is now the box's full height, and the box is centred both ways.
  box_->setGeometry((width() - kBoxWidth) / 2, (height() - y) / 2, kBoxWidth, y);
}

QRect AlertView::BoxFrame() const { return box_->geometry(); }

void AlertView::Show() { ShowOver(Window::OverlayHost()); }

void AlertView::TellClicked(int index) {
  if (auto* d = delegate_.Get()) d->ClickedButtonAtIndex(this, index);
}

void AlertView::TellDismissed(int index) {
  if (auto* d = delegate_.Get()) d->DidDismissWithButtonIndex(this, index);
}

void AlertView::SetListed(bool listed) {
  if (listed) {
    Shown().Add(this);
  } else {
    Shown().Remove(this);
  }
}

// indexOf gives the first button with exactly that title, or -1 when none has it.
int AlertView::CancelIndex() const { return static_cast<int>(buttons_.indexOf(QStringLiteral("取消"))); }

QList<AlertView*> AlertView::VisibleAlerts() { return Shown().List(); }

}  // namespace platform
