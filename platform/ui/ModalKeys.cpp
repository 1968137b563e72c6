#include "platform/ui/ModalKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

#include "platform/ui/Button.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ViewTools.h"

namespace platform {

namespace {

QList<QPointer<ModalKeys>>& Holders() {
  static QList<QPointer<ModalKeys>> holders;
  return holders;
}

// Whether `a` shows above `b` in their window: a view lies above its containers, and of two
// siblings the later one lies above.
bool Above(const QWidget* a, const QWidget* b) {
  QList<const QWidget*> pathA, pathB;  // from the window down
  for (const QWidget* w = a; w; w = w->parentWidget()) pathA.prepend(w);
  for (const QWidget* w = b; w; w = w->parentWidget()) pathB.prepend(w);
  qsizetype i = 0;
  while (i < pathA.size() && i < pathB.size() && pathA[i] == pathB[i]) ++i;
  if (i == pathA.size()) return false;
  if (i == pathB.size()) return true;
  if (i == 0) return false;  // not in one window
  const QObjectList& siblings = pathA[i - 1]->children();
  return siblings.indexOf(const_cast<QWidget*>(pathA[i])) > siblings.indexOf(const_cast<QWidget*>(pathB[i]));
}

const char* const kKeysComeBack = "voKeysComeBack";

// Whether `view` lies in a view marked by KeysComeBack.
bool KeysComeBackTo(const QWidget* view) {
  for (const QWidget* w = view; w; w = w->parentWidget())
    if (w->property(kKeysComeBack).toBool()) return true;
  return false;
}

}  // namespace

void ModalKeys::KeysComeBack(QWidget* view) { view->setProperty(kKeysComeBack, true); }

ModalKeys::ModalKeys(QWidget* view) : QObject(view), view_(view) {
  view->installEventFilter(this);
  Holders().append(this);
}

ModalKeys* ModalKeys::Hold(QWidget* view, const QList<Button*>& buttons, Button* refusing) {
  ModalKeys* keys = Of(view);
  if (!keys) keys = new ModalKeys(view);
  if (!buttons.isEmpty() || refusing) keys->SetButtons(buttons, refusing);
  if (view->isVisible()) keys->TakeKeys();
  return keys;
}

ModalKeys* ModalKeys::Of(const QWidget* view) {
  // Looked up in the list: without a meta-object of its own it cannot be found among children.
  for (const QPointer<ModalKeys>& keys : std::as_const(Holders()))
    if (keys && keys->view_ == view) return keys;
  return nullptr;
}

ModalKeys* ModalKeys::InFront(const QWidget* window) {
  Holders().removeAll(QPointer<ModalKeys>());
  ModalKeys* front = nullptr;
  for (ModalKeys* keys : std::as_const(Holders())) {
    const QWidget* view = keys->view_;
    if (view->window() != window || !view->isVisible() || IsCoveredByScreen(view)) continue;
    if (!front || Above(view, front->view_)) front = keys;
  }
  return front;
}

void ModalKeys::SetButtons(const QList<Button*>& buttons, Button* refusing) {
  buttons_.clear();
  for (Button* button : buttons) buttons_.append(button);
  refusing_ = refusing;
}

void ModalKeys::SetStops(const QList<QWidget*>& stops) {
  stops_.clear();
  for (QWidget* stop : stops) stops_.append(stop);
}

QList<Button*> ModalKeys::Shown() const {
  QList<Button*> shown;
  for (const QPointer<Button>& button : buttons_)
    if (button && button->isVisibleTo(view_)) shown.append(button);
  // A view that named none answers by the buttons it shows, so that none is left out of reach.
  if (buttons_.isEmpty()) {
    for (QWidget* child : view_->findChildren<QWidget*>()) {
      auto* button = dynamic_cast<Button*>(child);
      if (button && button->isVisibleTo(view_) && !button->testAttribute(Qt::WA_TransparentForMouseEvents)) shown.append(button);
    }
  }
  return shown;
}

QList<QWidget*> ModalKeys::Ring() const {
  QList<QWidget*> ring;
  for (const QPointer<QWidget>& stop : stops_) {
    if (!stop || !stop->isVisibleTo(view_) || !stop->isEnabled() || stop->testAttribute(Qt::WA_TransparentForMouseEvents))
      continue;
    // A field whose value is chosen elsewhere takes no keys.
    if (dynamic_cast<Responder*>(stop.data()) && stop->focusPolicy() == Qt::NoFocus) continue;
    ring.append(stop);
  }
  for (Button* button : Shown()) ring.append(button);
  return ring;
}

Button* ModalKeys::StartButton() const {
  const QList<Button*> shown = Shown();
  if (shown.size() > 1 && refusing_ && shown.contains(refusing_)) return refusing_;
  return shown.value(0);
}

Button* ModalKeys::Holder() const {
  QWidget* keys = view_->window()->focusWidget();
  auto* button = dynamic_cast<Button*>(keys);
  return button && Ring().contains(button) ? button : nullptr;
}

bool ModalKeys::HasKeys() const {
  const QWidget* keys = view_->window()->focusWidget();
  return keys && (keys == view_ || view_->isAncestorOf(keys));
}

bool ModalKeys::InOwnStop() const {
  const QWidget* keys = view_->window()->focusWidget();
  return keys && keys != view_ && view_->isAncestorOf(keys) && !dynamic_cast<const Button*>(keys);
}

void ModalKeys::StartOver() {
  if (InFront(view_->window()) != this) return;
  if (!HasKeys()) {
    keysBefore_ = view_->window()->focusWidget();
    typingBefore_ = keysBefore_ && keysBefore_ == Responder::TypingIn(view_->window());
  }
  Button* start = StartButton();
  (start ? static_cast<QWidget*>(start) : view_)->setFocus(Qt::PopupFocusReason);
}

void ModalKeys::TakeKeys() {
  if (!HasKeys()) StartOver();
}

void ModalKeys::Move(bool next) {
  const QList<QWidget*> ring = Ring();
  if (ring.isEmpty()) return;
  const QWidget* keys = view_->window()->focusWidget();
  qsizetype at = -1;
  for (qsizetype i = 0; i < ring.size() && at < 0; ++i)
    if (ring[i] == keys || ring[i]->isAncestorOf(keys)) at = i;
  QWidget* to = nullptr;
  if (at >= 0) {
    to = ring[(at + (next ? 1 : ring.size() - 1)) % ring.size()];
  } else {
    to = StartButton();
    if (!to) to = next ? ring.front() : ring.back();
  }
  to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool ModalKeys::Press(const QKeyEvent& key) {
  const Qt::KeyboardModifiers held = key.modifiers();
  const bool commanded = held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if ((key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) && !commanded) {
    Move(key.key() == Qt::Key_Tab && !(held & Qt::ShiftModifier));
    return true;
  }
  if (key.key() == Qt::Key_Escape && !commanded) {
    const QList<Button*> shown = Shown();
    if (refusing_ && shown.contains(refusing_)) {
      refusing_->click();
    } else if (shown.size() == 1) {
      shown.front()->click();
    } else if (close_) {
      close_();
    }
    return true;
  }
  // A field, list or page of its own hears the rest itself: a Return there presses no button.
  if (InOwnStop()) return false;
  if (commanded) return true;
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (Button* holder = Holder()) holder->click();
      return true;
    default: return true;
  }
}

void ModalKeys::GiveKeysBack() {
  if (!HasKeys()) return;
  QWidget* window = view_->window();
  // A field of its own being typed in goes with it; the field beneath it took over from types again.
  Responder* typing = Responder::Current();
  const bool ownField = typing && view_->isAncestorOf(typing->ResponderWidget());
  if (ownField) typing->ResignFirstResponder();
  // A view of this kind beneath that held them, else a view that takes them back, else the field
  // being typed in where it shows.
  QWidget* back = nullptr;
  for (QWidget* above = keysBefore_; above && !back; above = above->parentWidget()) {
    if (ModalKeys* holder = Of(above); holder && holder != this && above->isVisible()) back = keysBefore_;
  }
  const bool shows = keysBefore_ && keysBefore_->isVisible() && !IsCoveredByScreen(keysBefore_);
  if (!back && shows && (KeysComeBackTo(keysBefore_) || (typingBefore_ && ownField))) back = keysBefore_;
  if (!back) back = Responder::TypingIn(window);
  if (back) {
    back->setFocus(Qt::PopupFocusReason);
  } else if (QWidget* keys = window->focusWidget()) {
    keys->clearFocus();
  }
}

bool ModalKeys::eventFilter(QObject* watched, QEvent* event) {
  // Hidden, it lets the keys go before Qt hands them to the next view of the window's chain.
  if (watched == view_ && event->type() == QEvent::Show) TakeKeys();
  if (watched == view_ && event->type() == QEvent::Hide) GiveKeysBack();
  return QObject::eventFilter(watched, event);
}

}  // namespace platform
