#pragma once

#include <QPoint>
#include <QString>
#include <qnamespace.h>

class QWidget;

namespace platform {

enum class SwipeDirection;

// A user's fingers and keys, for tests and scripted runs: real mouse and key events sent to
// the deepest view under the point, so views, scroll views and gesture recognizers see what
// they would see from a person. Points are in `view`'s coordinates (its centre by default).
class UserActions {
 public:
  static void Tap(QWidget* view);
  static void Tap(QWidget* view, const QPoint& at);
  static void Press(QWidget* view, const QPoint& at);
  static void Move(QWidget* view, const QPoint& to);
  static void Release(QWidget* view, const QPoint& at);
  // Press at `from`, move in `steps` equal steps `msPerStep` apart, release at `to`.
  static void Drag(QWidget* view, const QPoint& from, const QPoint& to, int steps = 10, int msPerStep = 16);
  static void Swipe(QWidget* view, SwipeDirection direction);
  // The view a finger at `at` comes down on: the topmost shown view there that takes touches.
  static QWidget* ViewAt(QWidget* view, const QPoint& at);

  // Types into a text field or text view as keys (each character one key press).
  static void TypeText(QWidget* input, const QString& text);
  static void PressBackspace(QWidget* input, int times = 1);
  static void PressReturn(QWidget* input);
  // Types on the keyboard of `window`: the keys go wherever that window's focus is, as a
  // keyboard's would (nowhere in particular when no view has the focus).
  static void TypeOnKeyboard(QWidget* window, const QString& text);
  // Presses one key there, with modifiers: Qt::Key_Tab moves the focus on, Ctrl+V pastes.
  static void PressOnKeyboard(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
};

}  // namespace platform
