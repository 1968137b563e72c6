#include "platform/ui/AlertView.h"

#include <QMouseEvent>
#include <QPointer>

#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

constexpr int kBoxWidth = 270;
constexpr int kPadding = 16;
constexpr int kButtonHeight = 44;

QList<QPointer<AlertView>>& Registry() {
  static QList<QPointer<AlertView>> alerts;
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

AlertView::~AlertView() { Registry().removeAll(QPointer<AlertView>(this)); }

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
    auto* button = new Button(box_);
    button->SetTitle(buttons_[i]);
    button->SetTitleColor(ColorWithString(QStringLiteral("#007AFF")));
    button->SetTitleFont(i == buttons_.size() - 1 && buttons_.size() == 2 ? BoldSystemFont(17) : SystemFont(17));
    button->AddAction([this, i] {
      if (dismissed_) return;
      QPointer<AlertView> self(this);
      if (auto* d = delegate_.Get()) d->ClickedButtonAtIndex(this, i);
      if (self) DismissWithClickedButtonIndex(i, true);
    });
    buttonViews_.append(button);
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
  const bool sideBySide = buttonViews_.size() == 2;
  for (int i = 0; i < buttonViews_.size(); ++i) {
    if (sideBySide) {
      buttonViews_[i]->setGeometry(i * kBoxWidth / 2, y, kBoxWidth / 2, kButtonHeight);
    } else {
      buttonViews_[i]->setGeometry(0, y, kBoxWidth, kButtonHeight);
      y += kButtonHeight;
    }
  }
  if (sideBySide) y += kButtonHeight;
  if (buttonViews_.isEmpty()) y += 8;
  box_->setGeometry((width() - kBoxWidth) / 2, (height() - y) / 2, kBoxWidth, y);
}

QRect AlertView::BoxFrame() const { return box_->geometry(); }

Button* AlertView::ButtonAt(int index) const {
  return index >= 0 && index < buttonViews_.size() ? buttonViews_[index] : nullptr;
}

void AlertView::Show() {
  if (shown_ || dismissed_) return;
  if (QWidget* host = Window::OverlayHost()) {
    setParent(host);
    setGeometry(host->rect());
  } else {
    resize(Device::ScreenSize());
  }
  shown_ = true;
  Registry().append(this);
  if (!isWindow()) raise();
  show();
}

void AlertView::DismissWithClickedButtonIndex(int index, bool) {
  if (dismissed_) return;
  dismissed_ = true;
  shown_ = false;
  Registry().removeAll(QPointer<AlertView>(this));
  hide();
  if (auto* d = delegate_.Get()) d->DidDismissWithButtonIndex(this, index);
  deleteLater();
}

void AlertView::TapButton(int index) {
  if (Button* button = ButtonAt(index)) button->click();
}

QList<AlertView*> AlertView::VisibleAlerts() {
  QList<AlertView*> result;
  for (const auto& alert : Registry()) {
    if (alert) result.append(alert);
  }
  return result;
}

void AlertView::resizeEvent(QResizeEvent* event) {
  View::resizeEvent(event);
  Layout();
}

void AlertView::mousePressEvent(QMouseEvent* event) {
  // Modal: touches outside the box reach nothing behind it.
  event->accept();
}

}  // namespace platform
