/*
 * Simulates a finger and a keyboard by building Qt mouse and key events and sending them
 * synchronously. A press hit-tests for the deepest widget and remembers it as grabbed, so moves
 * and the release go to that same widget until the release clears the grab. Each event advances a
 * shared clock so receivers see plausible timings. Key helpers send press/release pairs either
 * straight to an input (or its focus proxy) or to the window's handle, which routes them to the
 * widget with focus.
 */
#include "platform/ui/UserActions.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include "platform/ui/SwipeGestureRecognizer.h"

namespace platform {

namespace {

// Every event gets its own time stamp; a drag's speed comes from the steps between them.
quint64& EventTime() {
  // Shared by every action and only ever increased, so each event's timestamp is later than the
  // one before.
  static quint64 time = 1000;
  return time;
}

// The finger keeps talking to the view it came down on, as Qt's own mouse grab does.
QPointer<QWidget>& Grabbed() {
  // A QPointer: if the grabbed widget is deleted it reads null, and the next move or release falls
  // back to hit-testing.
  static QPointer<QWidget> grabbed;
  return grabbed;
}

// The view a finger at `at` lands on: the topmost subview there that is not hidden and takes
// touches, as on screen, even when the window itself was never shown (tests).
QWidget* Deepest(QWidget* view, const QPoint& at) {
  const QObjectList& children = view->children();
  // Children are walked last to first because later siblings are painted on top, so the first hit
  // is the topmost.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* child = qobject_cast<QWidget*>(*it);
    if (!child || child->isWindow() || child->isHidden() || child->testAttribute(Qt::WA_TransparentForMouseEvents)) {
      continue;
    }
    // The point is moved into the child's coordinates before recursing: (50, 30) in a child at
    // (40, 10) becomes (10, 20).
    if (child->geometry().contains(at)) return Deepest(child, at - child->pos());
  }
  // A scroll area takes its touches through its viewport.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(view)) return area->viewport();
  return view;
}

void SendMouse(QWidget* target, QEvent::Type type, const QPoint& globalPoint, Qt::MouseButton button,
               Qt::MouseButtons buttons, quint64 time) {
  // The local position is recomputed from the global one, so the same global point is right
  // whichever widget receives it.
  const QPointF local = target->mapFromGlobal(QPointF(globalPoint));
  QMouseEvent event(type, local, local, QPointF(globalPoint), button, buttons, Qt::NoModifier);
  event.setTimestamp(time);
  QApplication::sendEvent(target, &event);
}

QWidget* KeyTarget(QWidget* input) { return input->focusProxy() ? input->focusProxy() : input; }

// Only ASCII letters and digits get a key code, uppercased to match Qt's key values ('a' becomes
// Qt::Key_A); anything else, such as a space or 'é', is sent as key 0 carrying only its text.
int KeyFor(QChar c) { return c.isLetterOrNumber() && c.unicode() < 128 ? QChar(c).toUpper().unicode() : 0; }

void SendKey(QWidget* input, int key, const QString& text) {
  QWidget* target = KeyTarget(input);
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

// What the window's keyboard sends: the window passes it on to its focus.
void SendKeyToWindow(QWidget* window, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  // window() takes the top-level widget; one with no native handle gets nothing sent.
  QWindow* handle = window->window()->windowHandle();
  if (!handle) return;
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(handle, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(handle, &release);
}

}  // namespace

QWidget* UserActions::ViewAt(QWidget* view, const QPoint& at) { return Deepest(view, at); }

void UserActions::Tap(QWidget* view) { Tap(view, view->rect().center()); }

void UserActions::Tap(QWidget* view, const QPoint& at) {
  Press(view, at);
  Release(view, at);
}

void UserActions::Press(QWidget* view, const QPoint& at) {
  // Each single press, move or release stands 16 ms after the event before it.
  EventTime() += 16;
  QWidget* target = Deepest(view, at);
  Grabbed() = target;
  SendMouse(target, QEvent::MouseButtonPress, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, EventTime());
}

void UserActions::Move(QWidget* view, const QPoint& to) {
  EventTime() += 16;
  // While a press lasts, moves go to the grabbed widget even when the point has left it, as Qt's
  // own mouse grab does.
  QWidget* target = Grabbed() ? Grabbed().data() : Deepest(view, to);
  SendMouse(target, QEvent::MouseMove, view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, EventTime());
}

void UserActions::Release(QWidget* view, const QPoint& at) {
  EventTime() += 16;
  QWidget* target = Grabbed() ? Grabbed().data() : Deepest(view, at);
  // The grab ends with this release; later moves hit-test again.
  Grabbed() = nullptr;
  SendMouse(target, QEvent::MouseButtonRelease, view->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, EventTime());
}

void UserActions::Drag(QWidget* view, const QPoint& from, const QPoint& to, int steps, int msPerStep) {
  // Zero or negative steps become one step that goes straight to `to`.
  steps = std::max(1, steps);
  Press(view, from);
  const QPoint global = view->mapToGlobal(QPoint(0, 0));
  for (int i = 1; i <= steps; ++i) {
    // Integer steps from (0, 0) to (100, 0) in 3 steps give x = 33, 66, 100, so the last move
    // lands exactly on `to`.
    const QPoint point = from + (to - from) * i / steps;
    EventTime() += static_cast<quint64>(std::max(1, msPerStep));
    // Without a grabbed widget, moves go to `view` itself, not to a hit-tested one.
    QWidget* target = Grabbed() ? Grabbed().data() : view;
    SendMouse(target, QEvent::MouseMove, global + point, Qt::NoButton, Qt::LeftButton, EventTime());
  }
  // The release comes 1 ms after the last move, unlike the `msPerStep` gaps between moves.
  EventTime() += 1;
  QWidget* target = Grabbed() ? Grabbed().data() : view;
  Grabbed() = nullptr;
  SendMouse(target, QEvent::MouseButtonRelease, global + to, Qt::LeftButton, Qt::NoButton, EventTime());
}

void UserActions::Swipe(QWidget* view, SwipeDirection direction) {
  const QPoint centre = view->rect().center();
  // The distance is a third of the view's size, at least 60: a 320-wide view swipes 106 points
  // sideways.
  const int dx = std::max(60, view->width() / 3);
  const int dy = std::max(60, view->height() / 3);
  QPoint end = centre;
  switch (direction) {
    case SwipeDirection::Right: end += QPoint(dx, 0); break;
    case SwipeDirection::Left: end -= QPoint(dx, 0); break;
    case SwipeDirection::Down: end += QPoint(0, dy); break;
    case SwipeDirection::Up: end -= QPoint(0, dy); break;
  }
  Drag(view, centre, end, 4, 16);
}

void UserActions::TypeText(QWidget* input, const QString& text) {
  // Each character becomes its own press and release, with the text carrying the character itself.
  for (const QChar c : text) SendKey(input, KeyFor(c), QString(c));
}

void UserActions::PressBackspace(QWidget* input, int times) {
  for (int i = 0; i < times; ++i) SendKey(input, Qt::Key_Backspace, QString());
}

void UserActions::TypeOnKeyboard(QWidget* window, const QString& text) {
  for (const QChar c : text) SendKeyToWindow(window, KeyFor(c), Qt::NoModifier, QString(c));
}

void UserActions::PressOnKeyboard(QWidget* window, int key, Qt::KeyboardModifiers modifiers) {
  // A keyboard's Tab carries its character, which a text input would type.
  SendKeyToWindow(window, key, modifiers, key == Qt::Key_Tab ? QStringLiteral("\t") : QString());
}

// Return carries "\r" as its text, as a keyboard's Return key does.
void UserActions::PressReturn(QWidget* input) { SendKey(input, Qt::Key_Return, QStringLiteral("\r")); }

}  // namespace platform
