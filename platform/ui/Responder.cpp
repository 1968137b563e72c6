#include "platform/ui/Responder.h"

#include <QWidget>

#include "platform/ui/Keyboard.h"

namespace platform {

namespace {
Responder* g_current = nullptr;
bool g_handingOver = false;
}  // namespace

Responder::~Responder() { ForgetFirstResponder(); }

Responder* Responder::Current() { return g_current; }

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
  if (!g_handingOver) Keyboard::Hide(true);
}

void Responder::ForgetFirstResponder() {
  if (g_current != this) return;
  g_current = nullptr;
  Keyboard::Hide(false);
}

}  // namespace platform
