#include "platform/ui/ModalButtonsView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ViewTools.h"

namespace platform {

const QString ModalButtonsView::kWillShowNotification = QStringLiteral("ModalButtonsViewWillShowNotification");

Button* ModalButtonsView::AddButton(QWidget* parent, int index, const QString& title) {
  auto* button = new Button(parent);
  button->SetTitle(title);
  button->AddAction([this, index] {
    if (dismissed_) return;
    QPointer<ModalButtonsView> self(this);
    TellClicked(index);
    if (self) DismissWithClickedButtonIndex(index, true);
  });
  buttons_.append(button);
  return button;
}

void ModalButtonsView::ShowOver(QWidget* host) {
  if (shown_ || dismissed_) return;
  if (host) {
    setParent(host);
    setGeometry(host->rect());
  } else {
    resize(Device::ScreenSize());
  }
  shown_ = true;
  SetListed(true);
  NotificationCenter::Default().Post(kWillShowNotification, this);
  Layout();
  if (!isWindow()) raise();
  show();
  QWidget* keys = window()->focusWidget();
  keysBefore_ = keys && !isAncestorOf(keys) ? keys : nullptr;
  TakeKeys();
}

int ModalButtonsView::StartIndex() const {
  const int cancel = CancelIndex();
  return buttons_.size() > 1 && cancel >= 0 ? cancel : 0;
}

int ModalButtonsView::KeyHolder() const {
  for (int i = 0; i < buttons_.size(); ++i)
    if (buttons_[i]->hasFocus()) return i;
  return -1;
}

void ModalButtonsView::TakeKeys() {
  if (!shown_) return;
  QWidget* keys = window()->focusWidget();
  if (keys && (keys == this || isAncestorOf(keys))) return;
  // Popup focus: the field being typed in stays so while the view holds the keys a while.
  QWidget* start = ButtonAt(StartIndex());
  (start ? start : static_cast<QWidget*>(this))->setFocus(Qt::PopupFocusReason);
}

ModalButtonsView* ModalButtonsView::InFront(const QWidget* window) {
  const QObjectList& views = window->children();
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    auto* modal = dynamic_cast<ModalButtonsView*>(*it);
    if (modal && modal->shown_ && !modal->isHidden()) return modal;
  }
  return nullptr;
}

void ModalButtonsView::GiveKeysBack() {
  QWidget* keys = window()->focusWidget();
  if (!keys || (keys != this && !isAncestorOf(keys))) return;
  // An alert beneath that held them, else the field being typed in where it shows.
  QWidget* back = nullptr;
  for (QWidget* above = keysBefore_; above && !back; above = above->parentWidget()) {
    if (auto* modal = dynamic_cast<ModalButtonsView*>(above); modal && modal != this && modal->shown_) back = keysBefore_;
  }
  if (Responder* typing = Responder::Current(); !back && typing) {
    QWidget* field = typing->ResponderWidget();
    if (field->window() == window() && field->isVisible() && !IsCoveredByScreen(field)) back = field;
  }
  if (back) {
    back->setFocus(Qt::PopupFocusReason);
  } else {
    keys->clearFocus();
  }
}

void ModalButtonsView::keyPressEvent(QKeyEvent* event) {
  // Whatever key it is, nothing beneath hears it.
  event->accept();
  if (dismissed_ || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) return;
  int index = -1;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: index = KeyHolder(); break;
    case Qt::Key_Escape: index = CancelIndex() >= 0 ? CancelIndex() : (buttons_.size() == 1 ? 0 : -1); break;
    default: break;
  }
  if (index >= 0) TapButton(index);
}

bool ModalButtonsView::focusNextPrevChild(bool next) {
  if (buttons_.isEmpty()) return true;
  const int count = static_cast<int>(buttons_.size());
  const int at = KeyHolder();
  const int to = at < 0 ? StartIndex() : (at + (next ? 1 : count - 1)) % count;
  buttons_[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

void ModalButtonsView::DismissWithClickedButtonIndex(int index, bool) {
  if (dismissed_) return;
  GiveKeysBack();
  dismissed_ = true;
  shown_ = false;
  SetListed(false);
  hide();
  TellDismissed(index);
  deleteLater();
}

void ModalButtonsView::TapButton(int index) {
  if (Button* button = ButtonAt(index)) button->click();
}

Button* ModalButtonsView::ButtonAt(int index) const {
  return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

void ModalButtonsView::resizeEvent(QResizeEvent* event) {
  View::resizeEvent(event);
  Layout();
}

void ModalButtonsView::mousePressEvent(QMouseEvent* event) { event->accept(); }

}  // namespace platform
