#include "platform/ui/Responder.h"

#include <QApplication>
#include <QWidget>

#include "platform/ui/Keyboard.h"
#include "platform/ui/ViewTools.h"

namespace platform {

namespace {
Responder* g_current = nullptr;
bool g_handingOver = false;
}  // namespace

Responder::~Responder() { ForgetFirstResponder(); }

Responder* Responder::Current() { return g_current; }

QWidget* Responder::TypingIn(const QWidget* window) {
  if (!g_current) return nullptr;
  QWidget* field = g_current->ResponderWidget();
  return field->window() == window && field->isVisible() && !IsCoveredByScreen(field) ? field : nullptr;
}

bool Responder::TakeFirstResponder() {
  if (g_current == this) return true;
  if (g_current) {
    g_handingOver = true;
    const bool resigned = g_current->ResignFirstResponder();
    g_handingOver = false;
    if (!resigned) return false;
  }
  g_current = this;
  return true;
}

void Responder::ShowKeyboard() {
  if (g_current == this) Keyboard::Show(ResponderWidget(), InputView(), InputAccessoryView());
}

void Responder::DropFocus(QWidget* view) {
  if (view->hasFocus() || view->window()->focusWidget() == view) view->clearFocus();
}

void Responder::GiveUpFirstResponder() {
  if (g_current != this) return;
  g_current = nullptr;
  if (!g_handingOver) Keyboard::Hide();
}

bool Responder::FocusLeftForGood(Qt::FocusReason reason) const {
  if (!IsFirstResponder() || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
  // The application's focus is already the new one while the old one hears it went.
  QWidget* to = QApplication::focusWidget();
  // Gone into what the keyboard shows for it (a calendar's year box), the keys are still its
  // editing's.
  if (!to || Keyboard::Shows(to)) return false;
  const auto* next = dynamic_cast<const Responder*>(to);
  return !next || !next->CanBecomeFirstResponder();
}

void Responder::ForgetFirstResponder() {
  if (g_current != this) return;
  g_current = nullptr;
  Keyboard::LetGo();
}

}  // namespace platform
