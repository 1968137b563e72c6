#include "platform/ui/ActionSheet.h"

#include <QMouseEvent>
#include <QPointer>

#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

constexpr int kButtonHeight = 44;
constexpr int kMargin = 8;

QList<QPointer<ActionSheet>>& Registry() {
  static QList<QPointer<ActionSheet>> sheets;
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
    cancelIndex_ = static_cast<int>(buttons_.size());
    buttons_.append(cancelTitle);
  }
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
    auto* button = new Button(panel_);
    button->SetTitle(buttons_[i]);
    button->SetTitleColor(i == destructiveIndex_ ? QColor(Qt::red) : ColorWithString(QStringLiteral("#007AFF")));
    button->SetTitleFont(i == cancelIndex_ ? BoldSystemFont(20) : SystemFont(20));
    SetBackgroundColor(button, QColor(248, 248, 248));
    SetCornerRadius(button, 4);
    button->AddAction([this, i] {
      if (dismissed_) return;
      QPointer<ActionSheet> self(this);
      if (auto* d = delegate_.Get()) d->ClickedButtonAtIndex(this, i);
      if (self) DismissWithClickedButtonIndex(i, true);
    });
    buttonViews_.append(button);
  }
}

ActionSheet::~ActionSheet() { Registry().removeAll(QPointer<ActionSheet>(this)); }

void ActionSheet::Layout() {
  const int width = this->width() - 2 * kMargin;
  int y = 0;
  if (auto* label = panel_->findChild<Label*>(QStringLiteral("SheetTitle"))) {
    const int height = label->SizeThatFits(width - 16).height() + 24;
    label->setGeometry(8, 0, width - 16, height);
    y = height;
  }
  for (int i = 0; i < buttonViews_.size(); ++i) {
    if (i == cancelIndex_) y += kMargin;
    buttonViews_[i]->setGeometry(0, y, width, kButtonHeight);
    y += kButtonHeight + 1;
  }
  panel_->setGeometry(kMargin, height() - y - kMargin, width, y);
}

void ActionSheet::ShowInView(QWidget* view) {
  if (shown_ || dismissed_) return;
  QWidget* host = view ? view->window() : Window::OverlayHost();
  if (host) {
    setParent(host);
    setGeometry(host->rect());
  } else {
    resize(Device::ScreenSize());
  }
  shown_ = true;
  Registry().append(this);
  Layout();
  if (!isWindow()) raise();
  show();
}

void ActionSheet::DismissWithClickedButtonIndex(int index, bool) {
  if (dismissed_) return;
  dismissed_ = true;
  shown_ = false;
  Registry().removeAll(QPointer<ActionSheet>(this));
  hide();
  if (auto* d = delegate_.Get()) d->DidDismissWithButtonIndex(this, index);
  deleteLater();
}

void ActionSheet::TapButton(int index) {
  if (Button* button = ButtonAt(index)) button->click();
}

Button* ActionSheet::ButtonAt(int index) const {
  return index >= 0 && index < buttonViews_.size() ? buttonViews_[index] : nullptr;
}

QList<ActionSheet*> ActionSheet::VisibleSheets() {
  QList<ActionSheet*> result;
  for (const auto& sheet : Registry()) {
    if (sheet) result.append(sheet);
  }
  return result;
}

void ActionSheet::resizeEvent(QResizeEvent* event) {
  View::resizeEvent(event);
  Layout();
}

void ActionSheet::mousePressEvent(QMouseEvent* event) { event->accept(); }

}  // namespace platform
