#pragma once

#include <qnamespace.h>

class QWidget;

namespace platform {

// Something that can hold the keyboard: text fields and text views. At most one is the first
// responder; taking over makes the previous one end editing. The keyboard (or the responder's
// own input view) shows while there is a first responder, with the keyboard notifications.
class Responder {
 public:
  virtual ~Responder();

  virtual bool BecomeFirstResponder() = 0;
  virtual bool ResignFirstResponder() = 0;
  // Whether it would take the keyboard now (enabled, and typed in or picked).
  virtual bool CanBecomeFirstResponder() const = 0;
  bool IsFirstResponder() const { return Current() == this; }
  virtual QWidget* ResponderWidget() = 0;
  // What shows instead of the system keyboard, and the bar above it (none by default).
  virtual QWidget* InputView() const { return nullptr; }
  virtual QWidget* InputAccessoryView() const { return nullptr; }

  static Responder* Current();
  // The first responder's widget where it shows in `window` (under no screen stacked above it), the
  // field being typed in that keys may go back to; nullptr when none does.
  static QWidget* TypingIn(const QWidget* window);

 protected:
  // Makes this the first responder after asking the current one to resign; false when it
  // refuses. The keyboard stays up while one responder hands over to the next.
  bool TakeFirstResponder();
  // Shows the keyboard or input view for this responder, with the show notifications.
  void ShowKeyboard();
  // Gives the first responder up; the keyboard hides with its notifications unless another
  // responder is taking over.
  void GiveUpFirstResponder();
  // For destructors: drops the first responder without telling anyone.
  void ForgetFirstResponder();
  // For the editors' focus-out: the first responder whose focus went to a view that does not take
  // the keyboard over (by Tab, by code or by a click) is to end editing, as the keys no longer
  // reach it. Not when the focus goes nowhere (a tap on it gives the keys back), only for a while
  // (another window in front, a popup, an alert), into what the keyboard shows for it (a
  // calendar's year box) or to a responder taking over (which hands over itself).
  bool FocusLeftForGood(Qt::FocusReason reason) const;

  // The begin and end of editing as text fields and text views do them: the editor's delegate
  // is asked first and told after, around the first responder, focus and keyboard changes.
  // Editor is the widget itself, with Delegate().
  template <class Editor>
  bool BeginEditing(Editor* editor);
  // `beforeTelling` runs once the editor has given up, before the delegate hears of it.
  template <class Editor, class Fn>
  bool EndEditing(Editor* editor, Fn&& beforeTelling);
  template <class Editor>
  bool EndEditing(Editor* editor) {
    return EndEditing(editor, [] {});
  }
  // True while BeginEditing runs (the focus it moves must not start it again).
  bool IsBecoming() const { return becoming_; }
  // Takes the keyboard focus from a view that gives up editing, also when its window is not
  // the active one just now: the window would hand the focus back, and the keys, on activation.
  static void DropFocus(QWidget* view);

 private:
  bool becoming_ = false;
};

template <class Editor>
bool Responder::BeginEditing(Editor* editor) {
  if (IsFirstResponder()) return true;
  if (becoming_) return false;
  becoming_ = true;
  bool ok = true;
  if (auto* d = editor->Delegate()) ok = d->ShouldBeginEditing(editor);
  if (ok) ok = TakeFirstResponder();
  if (ok) {
    editor->setFocus(Qt::OtherFocusReason);
    if (auto* d = editor->Delegate()) d->DidBeginEditing(editor);
    ShowKeyboard();
  } else {
    DropFocus(editor);
  }
  becoming_ = false;
  return ok;
}

template <class Editor, class Fn>
bool Responder::EndEditing(Editor* editor, Fn&& beforeTelling) {
  if (!IsFirstResponder()) return true;
  if (auto* d = editor->Delegate(); d && !d->ShouldEndEditing(editor)) return false;
  GiveUpFirstResponder();
  DropFocus(editor);
  beforeTelling();
  if (auto* d = editor->Delegate()) d->DidEndEditing(editor);
  return true;
}

}  // namespace platform
