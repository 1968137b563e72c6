#include "platform/ui/Keyboard.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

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

// Gives the input views back to the responder that owns them, so they die with it; with no owner
// to take them (gone, or going) they are let go.
void ReturnInputViews(KeyboardState& state, bool toOwner = true) {
  for (QPointer<QWidget>* view : {&state.inputView, &state.accessoryView}) {
    if (!*view) continue;
    (*view)->hide();
    if (state.owner && toOwner) (*view)->setParent(state.owner);
    else (*view)->deleteLater();
    *view = nullptr;
  }
  if (state.host) state.host->deleteLater();
  state.host = nullptr;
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
  ReturnInputViews(state);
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
  ReturnInputViews(state);
  const QRect begin = state.frame;
  const QRect end = begin.translated(0, begin.height());
  state.visible = false;
  state.owner = nullptr;
  NotificationCenter::Default().Post(kWillHideNotification, nullptr, UserInfo(begin, end));
  NotificationCenter::Default().Post(kDidHideNotification, nullptr, UserInfo(begin, end));
}

void Keyboard::LetGo() {
  KeyboardState& state = State();
  if (!state.visible) return;
  // Handing the views to a responder inside a screen being deleted reparents into a half
  // destroyed tree.
  ReturnInputViews(state, false);
  state.visible = false;
  state.owner = nullptr;
}

}  // namespace platform
