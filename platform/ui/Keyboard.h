#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace platform {

// The on-screen keyboard as screens see it: notifications when it comes and goes, with its
// frame. On the desktop the real keyboard types; an input view (date picker) and its bar are
// shown at the bottom of the window in the keyboard's place. Without an input view the frame
// still counts the 216 points of a keyboard (screens make room for it), but only the bar is
// drawn there: what shows beneath the bar takes its own taps.
class Keyboard {
 public:
  static const QString kWillShowNotification;   // "UIKeyboardWillShowNotification"
  static const QString kDidShowNotification;    // "UIKeyboardDidShowNotification"
  static const QString kWillHideNotification;   // "UIKeyboardWillHideNotification"
  static const QString kDidHideNotification;    // "UIKeyboardDidHideNotification"
  static const QString kFrameBeginKey;          // "UIKeyboardFrameBeginUserInfoKey" (QRect)
  static const QString kFrameEndKey;            // "UIKeyboardFrameEndUserInfoKey" (QRect)
  static const QString kAnimationDurationKey;   // "UIKeyboardAnimationDurationUserInfoKey" (seconds)

  static constexpr int kHeight = 216;

  static bool IsVisible();
  // The keyboard's frame in window points (empty while hidden).
  static QRect Frame();
  // Where the keyboard's top edge lies, shown or not, in `view`'s points: what a field that
  // begins typing must stay above.
  static int TopIn(const QWidget* view);
  // The input view (or nullptr) currently shown in the keyboard's place.
  static QWidget* ShownInputView();
  // Whether `view` lies in what the keyboard shows: an input view, its bar, anything in them.
  static bool Shows(const QWidget* view);
  // The responder the keyboard shows for (nullptr while hidden).
  static QWidget* Owner();

  // Used by Responder.
  static void Show(QWidget* responderWidget, QWidget* inputView, QWidget* accessoryView);
  // Hides with the notifications, handing the input views back to the responder that owns them.
  static void Hide();
  // For a first responder being destroyed: hides without a word and hands nothing back (its
  // owner may be going too); the input views are let go, unless their owner deletes them first.
  static void LetGo();
};

}  // namespace platform
