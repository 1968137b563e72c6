#include "platform/ui/Window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWindow>

#include "platform/ui/Device.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ModalKeys.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewTools.h"

namespace platform {

namespace {
QPointer<Window> g_keyWindow;

// Where Tab may stop in `window`: a view taking the focus from the Tab key (as the desktop has
// it), shown there and not under a screen.
bool IsTabStop(const QWidget* view, const QWidget* window) {
  const Qt::FocusPolicy needed =
      QGuiApplication::styleHints()->tabFocusBehavior() == Qt::TabFocusAllControls ? Qt::TabFocus : Qt::StrongFocus;
  return view->window() == window && view != window && (view->focusPolicy() & needed) == needed && view->isEnabled() &&
         view->isVisibleTo(window) && !IsCoveredByScreen(view);
}
// The field a control of what the keyboard shows is there for (a date field, for its calendar's
// year box); nullptr for any other view, and for a text view of a field's panel, which types itself.
QWidget* KeyboardControlOwner(const QWidget* view) {
  if (!view || !Keyboard::Shows(view) || dynamic_cast<const Responder*>(view)) return nullptr;
  return Keyboard::Owner();
}
}  // namespace

Window::Window() : View(nullptr) {
  setFixedSize(Device::ScreenSize());
  SetBackgroundColor(this, Qt::black);
  setWindowTitle(QApplication::applicationDisplayName());
}

Window::~Window() {
  // The root controller may outlive the window; its view must not die twice.
  if (root_ && root_->IsViewLoaded() && root_->View()->parentWidget() == this) {
    root_->View()->hide();
    root_->View()->setParent(nullptr);
  }
}

void Window::SetRootViewController(std::shared_ptr<ViewController> controller) {
  if (controller == root_) return;
  std::shared_ptr<ViewController> old = std::move(root_);
  root_ = std::move(controller);
  if (old && old->IsViewLoaded()) {
    old->viewWillDisappear(false);
    QWidget* view = old->View();
    if (view->parentWidget() == this) {
      view->hide();
      view->setParent(nullptr);
    }
    old->viewDidDisappear(false);
  }
  if (!root_) return;
  QWidget* view = root_->View();
  view->setParent(this);
  view->setGeometry(rect());
  root_->viewWillAppear(false);
  view->show();
  view->raise();
  root_->viewDidAppear(false);
}

void Window::MakeKeyAndVisible() {
  g_keyWindow = this;
  show();
  activateWindow();
}

bool Window::IsInFront() const { return isVisible() && !isMinimized() && isActiveWindow(); }

void Window::BringToFront() {
  if (isMinimized()) {
    showNormal();
  } else {
    show();
  }
  raise();
  activateWindow();
}

bool Window::focusNextPrevChild(bool next) {
  // A view waiting for an answer keeps the keys among its own stops, whoever asks for the next one
  // (a field's Tab, a stop that hides while holding them).
  if (ModalKeys* modal = ModalKeys::InFront(this)) {
    modal->Move(next);
    return true;
  }
  QWidget* keys = focusWidget();
  // A control of what the keyboard shows (a calendar's year box) holds the keys only while it
  // shows: closed, it hands them back to the field it shows for.
  if (QWidget* owner = KeyboardControlOwner(keys); owner && !keys->isVisible()) {
    owner->setFocus(Qt::OtherFocusReason);
    return true;
  }
  // A text view of a field's panel keeps to the panel's stops.
  const bool panelStops = keys && Keyboard::Shows(keys) && dynamic_cast<Responder*>(keys);
  QWidget* from = keys ? keys : this;
  const auto beside = [next](QWidget* view) { return next ? view->nextInFocusChain() : view->previousInFocusChain(); };
  for (QWidget* view = beside(from); view && view != from; view = beside(view)) {
    if (!IsTabStop(view, this) || (panelStops && !Keyboard::Shows(view))) continue;
    // A stop the form has scrolled away (the first one, come round to from the last) comes into
    // sight first, as a tap would have found it, so the keys never go where nobody sees them.
    for (QWidget* above = view->parentWidget(); above && above != this; above = above->parentWidget()) {
      if (auto* scroll = dynamic_cast<ScrollView*>(above)) scroll->ScrollViewToVisible(view, false);
    }
    view->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  // The panel's only stop keeps the keys.
  return panelStops;
}

bool Window::event(QEvent* event) {
  // Keys come to the native window before any view sees them.
  if (event->type() == QEvent::Show && windowHandle()) windowHandle()->installEventFilter(this);
  // Qt hands the focus out right after: it gives what holds it here the keys again, or, when that
  // is hidden or gone, the first field of the chain, which may lie on a screen covered by another.
  if (event->type() == QEvent::WindowActivate) KeysOnReturn();
  return View::event(event);
}

void Window::KeysOnReturn() {
  if (ModalKeys* modal = ModalKeys::InFront(this)) {
    modal->TakeKeys();
    return;
  }
  QWidget* keys = focusWidget();
  if (QWidget* field = Responder::TypingIn(this)) {
    // A control of what the keyboard shows for it (a calendar's open year box) keeps them.
    if (!keys || !keys->isVisible() || !Keyboard::Shows(keys)) field->setFocus(Qt::ActiveWindowFocusReason);
    return;
  }
  // Nothing was editing: what held the keys and still shows keeps them, unless taking them would
  // start typing; else the window itself holds them, so that none goes anywhere.
  const auto* responder = dynamic_cast<const Responder*>(keys);
  if (keys && keys != this && keys->isVisible() && !IsCoveredByScreen(keys) && !(responder && responder->CanBecomeFirstResponder()))
    return;
  setFocus(Qt::ActiveWindowFocusReason);
}

bool Window::eventFilter(QObject* watched, QEvent* event) {
  const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
  if (keyEvent && watched == windowHandle()) {
    // A view waiting for an answer (an alert, a panel over its shade) holds every key while it
    // shows, wherever the focus was put since: nothing beneath hears one. What it does not answer
    // itself goes to its own stop holding the keys (a field of the panel being typed in).
    if (ModalKeys* modal = ModalKeys::InFront(this)) {
      if (event->type() == QEvent::KeyPress) {
        modal->TakeKeys();
        if (!modal->Press(*static_cast<QKeyEvent*>(event))) return View::eventFilter(watched, event);
      } else if (modal->InOwnStop()) {
        return View::eventFilter(watched, event);
      }
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress && watched == windowHandle()) {
    // A focus that a screen has covered since (a link of the terms under the form they led to)
    // takes no key: Return opens nothing there, and Tab starts from the screen in front.
    QWidget* focus = focusWidget();
    const auto* key = static_cast<QKeyEvent*>(event);
    if (focus && IsCoveredByScreen(focus)) {
      focus->clearFocus();
    } else if (QWidget* owner = KeyboardControlOwner(focus); owner && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
      // Tab from a calendar's year box goes on as from its field: the field takes the key.
      owner->setFocus(Qt::OtherFocusReason);
    }
  }
  return View::eventFilter(watched, event);
}

Window* Window::KeyWindow() { return g_keyWindow; }

QWidget* Window::OverlayHost() {
  if (g_keyWindow) return g_keyWindow;
  return QApplication::activeWindow();
}

}  // namespace platform
