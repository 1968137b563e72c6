#pragma once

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
  bool IsFirstResponder() const { return Current() == this; }
  virtual QWidget* ResponderWidget() = 0;
  // What shows instead of the system keyboard, and the bar above it (none by default).
  virtual QWidget* InputView() const { return nullptr; }
  virtual QWidget* InputAccessoryView() const { return nullptr; }

  static Responder* Current();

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
};

}  // namespace platform
