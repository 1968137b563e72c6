/*
 * Builds an action sheet: a dimmed full-size backdrop holding a panel with an optional title label
 * and one button per title, laid out against the bottom edge. Button indexes follow buttons_: the
 * destructive button at 0, then the others, then cancel. It overrides hooks from ModalButtonsView.
 * SetListed keeps a file-wide ShownViews list, which VisibleSheets reads and the destructor also
 * clears.
 */
#include "platform/ui/ActionSheet.h"

#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShownViews.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

constexpr int kButtonHeight = 44;
constexpr int kMargin = 8;

ShownViews<ActionSheet>& Shown() {
  static ShownViews<ActionSheet> sheets;
  return sheets;
}

}  // namespace

ActionSheet::ActionSheet(const QString& title, ActionSheetDelegate* delegate, const QString& cancelTitle,
                         const QString& destructiveTitle, const QStringList& otherTitles)
    : title_(title) {
  delegate_.Set(delegate);
  if (!destructiveTitle.isEmpty()) {
    destructiveIndex_ = 0;
    buttons_.append(destructiveTitle);
  }
  buttons_.append(otherTitles);
  if (!cancelTitle.isEmpty()) {
    // The cancel index is the count before it is appended; for example, a destructive button and
    // two others give 3.
    cancelIndex_ = static_cast<int>(buttons_.size());
    buttons_.append(cancelTitle);
  }
  // Alpha 100 of 255 dims whatever lies behind the sheet.
  SetBackgroundColor(this, QColor(0, 0, 0, 100));
  panel_ = new View(this);
  if (!title_.isEmpty()) {
    auto* label = new Label(panel_);
    label->setObjectName(QStringLiteral("SheetTitle"));
    label->SetFont(SystemFont(13));
    label->SetTextColor(QColor(0x8f, 0x8f, 0x8f));
    label->SetTextAlignment(Qt::AlignHCenter);
    label->SetNumberOfLines(0);
    label->SetText(title_);
  }
  for (int i = 0; i < buttons_.size(); ++i) {
    Button* button = AddButton(panel_, i, buttons_[i]);
    // Red marks the destructive button and bold marks cancel; with neither present, both indexes
    // stay -1 and never match.
    button->SetTitleColor(i == destructiveIndex_ ? QColor(Qt::red) : ColorWithString(QStringLiteral("#007AFF")));
    button->SetTitleFont(i == cancelIndex_ ? BoldSystemFont(20) : SystemFont(20));
    SetBackgroundColor(button, QColor(248, 248, 248));
    SetCornerRadius(button, 4);
  }
}

// Removing itself here keeps VisibleSheets from ever listing a deleted sheet.
ActionSheet::~ActionSheet() { Shown().Remove(this); }

void ActionSheet::Layout() {
  const int width = this->width() - 2 * kMargin;
  int y = 0;
  if (auto* label = panel_->findChild<Label*>(QStringLiteral("SheetTitle"))) {
    // The title gets its fitted height plus 24 px of padding, and is inset 8 px on each side.
    const int height = label->SizeThatFits(width - 16).height() + 24;
    label->setGeometry(8, 0, width - 16, height);
    y = height;
  }
  const QList<Button*>& buttons = Buttons();
  for (int i = 0; i < buttons.size(); ++i) {
    // Each button takes 44 px plus a 1 px gap, and cancel gets an extra 8 px gap above it. With no
    // title, two others and cancel: y = 45 + 45 + 8 + 45 = 143, so the panel's top sits at
    // height() - 151.
    if (i == cancelIndex_) y += kMargin;
    buttons[i]->setGeometry(0, y, width, kButtonHeight);
    y += kButtonHeight + 1;
  }
  panel_->setGeometry(kMargin, height() - y - kMargin, width, y);
}

// With no view, the sheet shows over the overlay host; otherwise it shows over the view's
// top-level window.
void ActionSheet::ShowInView(QWidget* view) { ShowOver(view ? view->window() : Window::OverlayHost()); }

void ActionSheet::TellClicked(int index) {
  // The delegate is held weakly; a null result skips the call.
  if (auto* d = delegate_.Get()) d->ClickedButtonAtIndex(this, index);
}

void ActionSheet::TellDismissed(int index) {
  if (auto* d = delegate_.Get()) d->DidDismissWithButtonIndex(this, index);
}

void ActionSheet::SetListed(bool listed) {
  if (listed) {
    Shown().Add(this);
  } else {
    Shown().Remove(this);
  }
}

QList<ActionSheet*> ActionSheet::VisibleSheets() { return Shown().List(); }

}  // namespace platform
