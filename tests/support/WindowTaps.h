#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/UserActions.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

// Taps the window where `view`'s point `at` lies, as a finger on the glass would: the touch goes
// to whatever shows there on top. A view clipped by its container or covered by another never
// gets it, so a test that taps through here fails where a citizen could not tap either.
inline void TapInWindow(const QWidget* view, const QPoint& at) {
  QWidget* window = view->window();
  platform::UserActions::Tap(window, view->mapTo(window, at));
}

// The part of `view` its containers leave in sight, in the view's own points (empty when none).
inline QRect ShownPart(const QWidget* view) {
  const QWidget* window = view->window();
  const QPoint origin = view->mapTo(window, QPoint(0, 0));
  QRect shown(origin, view->size());
  for (const QWidget* container = view->parentWidget(); container; container = container->parentWidget())
    shown &= QRect(container->mapTo(window, QPoint(0, 0)), container->size());
  return shown.translated(-origin);
}

// Whether all of `view` shows in its window and takes a finger anywhere on it: no container cuts
// it off and nothing lies over it (its corners and middle are tried).
inline bool ShownWhole(const QWidget* view) {
  QWidget* window = view->window();
  if (!view->isVisibleTo(window) || ShownPart(view) != view->rect()) return false;
  const QRect inside = view->rect();
  for (const QPoint& at : {inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight(), inside.center()}) {
    const QWidget* hit = platform::UserActions::ViewAt(window, view->mapTo(window, at));
    if (hit != view && !view->isAncestorOf(hit)) return false;
  }
  return true;
}

// Taps the middle of the part of `view` in sight (its middle when nothing of it is).
inline void TapInWindow(const QWidget* view) {
  const QRect shown = ShownPart(view);
  TapInWindow(view, shown.isEmpty() ? view->rect().center() : shown.center());
}

// The button inside `root` showing this title (the last one made, when several do).
inline platform::Button* ButtonTitled(const QWidget* root, const QString& title) {
  platform::Button* found = nullptr;
  for (auto* button : FindViews<platform::Button>(root))
    if (button->Title() == title) found = button;
  return found;
}

// Taps a control where it shows, first scrolling the page that holds it (if any) so the finger
// can reach it.
inline void TapInPage(QWidget* control) {
  for (QWidget* ancestor = control->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
    auto* scroll = dynamic_cast<platform::ScrollView*>(ancestor);
    if (!scroll) continue;
    scroll->ScrollViewToVisible(control, false);
    ProcessEvents();
    break;
  }
  TapInWindow(control);
}

// Drags a finger over the window from `view`'s point `from` to its point `to`, in `steps` moves
// 40 ms apart (slow enough to throw nothing): it comes down on whatever shows at `from`.
inline void DragInWindow(const QWidget* view, const QPoint& from, const QPoint& to, int steps = 15) {
  QWidget* window = view->window();
  platform::UserActions::Drag(window, view->mapTo(window, from), view->mapTo(window, to), steps, 40);
}

// Holds a finger on the window where `view`'s point `at` lies for `seconds` of virtual time, then
// lifts it.
inline void LongPressInWindow(const QWidget* view, const QPoint& at, double seconds = 1.5) {
  QWidget* window = view->window();
  const QPoint finger = view->mapTo(window, at);
  platform::UserActions::Press(window, finger);
  VirtualClock().Advance(seconds);
  platform::UserActions::Release(window, finger);
}

// Opens a field's picker by a tap where the field shows, lets `choose` work the picker, then taps
// the first button of the picker's bar ("确定") where it shows. False, with nothing confirmed,
// when the picker or that button does not show whole.
inline bool PickInWindow(platform::TextField* field, const std::function<void()>& choose = {}) {
  TapInWindow(field);
  ProcessEvents();
  QWidget* picker = field->InputView();
  auto* bar = dynamic_cast<platform::Toolbar*>(field->InputAccessoryView());
  if (!picker || !bar || bar->Buttons().empty() || !ShownWhole(picker) || !ShownWhole(bar->Buttons().front())) return false;
  if (choose) choose();
  TapInWindow(bar->Buttons().front());
  ProcessEvents();
  return true;
}

}  // namespace testing_support
