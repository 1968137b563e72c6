#pragma once

#include <QPoint>
#include <QWidget>

#include "platform/ui/UserActions.h"

namespace testing_support {

// Taps the window where `view`'s point `at` lies, as a finger on the glass would: the touch goes
// to whatever shows there on top. A view clipped by its container or covered by another never
// gets it, so a test that taps through here fails where a citizen could not tap either.
inline void TapInWindow(const QWidget* view, const QPoint& at) {
  QWidget* window = view->window();
  platform::UserActions::Tap(window, view->mapTo(window, at));
}

inline void TapInWindow(const QWidget* view) { TapInWindow(view, view->rect().center()); }

}  // namespace testing_support
