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
  keys->SetButtons(buttons, refusing);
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

QList<Button*> ModalKeys::Shown() const {
  QList<Button*> shown;
  for (const QPointer<Button>& button : buttons_)
    if (button && button->isVisibleTo(view_)) shown.append(button);
  return shown;
}

Button* ModalKeys::StartButton() const {
  const QList<Button*> shown = Shown();
  if (shown.size() > 1 && refusing_ && shown.contains(refusing_)) return refusing_;
  return shown.value(0);
}

Button* ModalKeys::Holder() const {
  QWidget* keys = view_->window()->focusWidget();
  for (Button* button : Shown())
    if (button == keys) return button;
  return nullptr;
}

bool ModalKeys::HasKeys() const {
  const QWidget* keys = view_->window()->focusWidget();
  return keys && (keys == view_ || view_->isAncestorOf(keys));
}

void ModalKeys::StartOver() {
  if (InFront(view_->window()) != this) return;
  if (!HasKeys()) keysBefore_ = view_->window()->focusWidget();
  Button* start = StartButton();
  (start ? static_cast<QWidget*>(start) : view_)->setFocus(Qt::PopupFocusReason);
}

void ModalKeys::TakeKeys() {
  if (!HasKeys()) StartOver();
}

void ModalKeys::Press(const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return;
  const QList<Button*> shown = Shown();
  const bool back = key.key() == Qt::Key_Backtab || (key.key() == Qt::Key_Tab && (key.modifiers() & Qt::ShiftModifier));
  switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
      if (shown.isEmpty()) return;
      const auto count = shown.size();
      const auto at = shown.indexOf(Holder());
      Button* to = at < 0 ? StartButton() : shown[(at + (back ? count - 1 : 1)) % count];
      to->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
      return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (Button* holder = Holder()) holder->click();
      return;
    case Qt::Key_Escape:
      if (refusing_ && shown.contains(refusing_)) {
        refusing_->click();
      } else if (shown.size() == 1) {
        shown.front()->click();
      } else if (close_) {
        close_();
      }
      return;
    default: return;
  }
}

void ModalKeys::GiveKeysBack() {
  if (!HasKeys()) return;
  QWidget* window = view_->window();
  // A view of this kind beneath that held them, else the field being typed in where it shows.
  QWidget* back = nullptr;
  for (QWidget* above = keysBefore_; above && !back; above = above->parentWidget()) {
    if (ModalKeys* holder = Of(above); holder && holder != this && above->isVisible()) back = keysBefore_;
  }
  if (!back && keysBefore_ && keysBefore_->isVisible() && !IsCoveredByScreen(keysBefore_) && KeysComeBackTo(keysBefore_))
    back = keysBefore_;
  if (!back) back = Responder::TypingIn(window);
  if (back) {
    back->setFocus(Qt::PopupFocusReason);
  } else {
    window->focusWidget()->clearFocus();
  }
}

bool ModalKeys::eventFilter(QObject* watched, QEvent* event) {
  // Hidden, it lets the keys go before Qt hands them to the next view of the window's chain.
  if (watched == view_ && event->type() == QEvent::Show) TakeKeys();
  if (watched == view_ && event->type() == QEvent::Hide) GiveKeysBack();
  return QObject::eventFilter(watched, event);
}

}  // namespace platform
