#include "platform/ui/Keyboard.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <utility>

#include "platform/core/NotificationCenter.h"
#include "platform/ui/View.h"

namespace platform {

const QString Keyboard::kWillShowNotification = QStringLiteral("UIKeyboardWillShowNotification");
const QString Keyboard::kDidShowNotification = QStringLiteral("UIKeyboardDidShowNotification");
const QString Keyboard::kWillHideNotification = QStringLiteral("UIKeyboardWillHideNotification");
const QString Keyboard::kDidHideNotification = QStringLiteral("UIKeyboardDidHideNotification");
const QString Keyboard::kFrameBeginKey = QStringLiteral("UIKeyboardFrameBeginUserInfoKey");
const QString Keyboard::kFrameEndKey = QStringLiteral("UIKeyboardFrameEndUserInfoKey");
const QString Keyboard::kAnimationDurationKey = QStringLiteral("UIKeyboardAnimationDurationUserInfoKey");

namespace {

constexpr double kAnimationSeconds = 0.25;

struct KeyboardState {
  bool visible = false;
  QRect frame;
  QPointer<QWidget> owner;
  QPointer<QWidget> inputView;
  QPointer<QWidget> accessoryView;
  QPointer<QWidget> host;
};

KeyboardState& State() {
  static KeyboardState state;
  return state;
}

// Gives the input views back to `owner`, so they die with it; with no owner to take them they are
// let go. Everything is taken out of the state before any view is touched: hiding one can move the
// focus and set off another show or hide, which then finds nothing of this keyboard's left.
void ReturnInputViews(KeyboardState& state, const QPointer<QWidget>& owner) {
  const QPointer<QWidget> views[] = {std::exchange(state.inputView, nullptr), std::exchange(state.accessoryView, nullptr)};
  const QPointer<QWidget> host = std::exchange(state.host, nullptr);
  // The keys inside what goes (a calendar's year box) leave it first: hidden with them, it would
  // pass them on to the next field, which would start typing.
  if (host) {
    if (QWidget* focus = host->window()->focusWidget(); focus && host->isAncestorOf(focus)) focus->clearFocus();
  }
  for (const QPointer<QWidget>& view : views) {
    if (view) view->hide();
    if (!view) continue;
    if (owner) view->setParent(owner);
    else view->deleteLater();
  }
  if (host) host->deleteLater();
}

QVariantMap UserInfo(const QRect& begin, const QRect& end) {
  return {{Keyboard::kFrameBeginKey, begin},
          {Keyboard::kFrameEndKey, end},
          {Keyboard::kAnimationDurationKey, kAnimationSeconds}};
}

}  // namespace

bool Keyboard::IsVisible() { return State().visible; }
QRect Keyboard::Frame() { return State().visible ? State().frame : QRect(); }
QWidget* Keyboard::ShownInputView() { return State().inputView; }
QWidget* Keyboard::Owner() { return State().visible ? State().owner.data() : nullptr; }

bool Keyboard::Shows(const QWidget* view) {
  const KeyboardState& state = State();
  return view && state.visible && state.host && (view == state.host || state.host->isAncestorOf(view));
}

int Keyboard::TopIn(const QWidget* view) {
  const QWidget* window = view->window();
  return view->mapFrom(window, QPoint(0, window->height() - kHeight)).y();
}

void Keyboard::Show(QWidget* responderWidget, QWidget* inputView, QWidget* accessoryView) {
  KeyboardState& state = State();
  // A field inside the shown bar (a text view in a field's accessory panel) types on the same
  // keyboard: the bar stays, and stays its first owner's.
  if (state.visible && state.host && state.host->isAncestorOf(responderWidget)) {
    const QVariantMap info = UserInfo(state.frame, state.frame);
    NotificationCenter::Default().Post(kWillShowNotification, nullptr, info);
    NotificationCenter::Default().Post(kDidShowNotification, nullptr, info);
    return;
  }
  ReturnInputViews(state, std::exchange(state.owner, nullptr));
  // Another responder took the keyboard while the old views went: it is the one shown.
  if (state.owner) return;
  QWidget* window = responderWidget->window();
  const QSize area = window->size();
  const int inputHeight = inputView ? inputView->height() : kHeight;
  const int barHeight = accessoryView ? accessoryView->height() : 0;
  const int height = inputHeight + barHeight;
  const QRect begin = state.visible ? state.frame : QRect(0, area.height(), area.width(), height);
  const QRect end(0, area.height() - height, area.width(), height);

  state.owner = responderWidget;
  if (inputView || accessoryView) {
    // The host holds only what is drawn. Without an input view the real keyboard types and
    // nothing is drawn under the bar, so the screen there keeps its taps.
    auto* host = new View(QRect(end.topLeft(), QSize(end.width(), barHeight + (inputView ? inputHeight : 0))), window);
    state.host = host;
    if (accessoryView) {
      state.accessoryView = accessoryView;
      accessoryView->setParent(host);
      accessoryView->setGeometry(0, 0, area.width(), barHeight);
      accessoryView->show();
    }
    if (inputView) {
      state.inputView = inputView;
      inputView->setParent(host);
      inputView->setGeometry(0, barHeight, area.width(), inputHeight);
      inputView->show();
    }
    host->raise();
    host->show();
  }
  NotificationCenter::Default().Post(kWillShowNotification, nullptr, UserInfo(begin, end));
  state.visible = true;
  state.frame = end;
  NotificationCenter::Default().Post(kDidShowNotification, nullptr, UserInfo(begin, end));
}

void Keyboard::Hide() {
  KeyboardState& state = State();
  if (!state.visible) return;
  const QRect begin = state.frame;
  const QRect end = begin.translated(0, begin.height());
  state.visible = false;
  ReturnInputViews(state, std::exchange(state.owner, nullptr));
  // A responder that took the keyboard up again meanwhile keeps it shown.
  if (state.visible) return;
  NotificationCenter::Default().Post(kWillHideNotification, nullptr, UserInfo(begin, end));
  NotificationCenter::Default().Post(kDidHideNotification, nullptr, UserInfo(begin, end));
}

void Keyboard::LetGo() {
  KeyboardState& state = State();
  if (!state.visible) return;
  state.visible = false;
  // Handing the views to a responder inside a screen being deleted reparents into a half
  // destroyed tree.
  state.owner = nullptr;
  ReturnInputViews(state, nullptr);
}

}  // namespace platform
