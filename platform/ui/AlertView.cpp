#include "platform/ui/AlertView.h"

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

ShownViews<AlertView>& Shown() {
  static ShownViews<AlertView> alerts;
  return alerts;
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
    button->SetTitleFont(i == buttons_.size() - 1 && buttons_.size() == 2 ? BoldSystemFont(17) : SystemFont(17));
  }
  Layout();
}

void AlertView::Layout() {
  int y = kPadding + 4;
  const int textWidth = kBoxWidth - 2 * kPadding;
  for (const char* name : {"AlertTitle", "AlertMessage"}) {
    if (auto* label = box_->findChild<Label*>(QLatin1String(name))) {
      const int height = label->SizeThatFits(textWidth).height();
      label->setGeometry(kPadding, y, textWidth, height);
      y += height + 4;
    }
  }
  y += kPadding;
  const QList<Button*>& buttons = Buttons();
  const bool sideBySide = buttons.size() == 2;
  for (int i = 0; i < buttons.size(); ++i) {
    if (sideBySide) {
      buttons[i]->setGeometry(i * kBoxWidth / 2, y, kBoxWidth / 2, kButtonHeight);
    } else {
      buttons[i]->setGeometry(0, y, kBoxWidth, kButtonHeight);
      y += kButtonHeight;
    }
  }
  if (sideBySide) y += kButtonHeight;
  if (buttons.isEmpty()) y += 8;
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

int AlertView::CancelIndex() const { return static_cast<int>(buttons_.indexOf(QStringLiteral("取消"))); }

QList<AlertView*> AlertView::VisibleAlerts() { return Shown().List(); }

}  // namespace platform
