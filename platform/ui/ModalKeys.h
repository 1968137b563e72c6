#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

namespace platform {

class Button;

// The keys of a view that covers the window and waits for an answer: an alert, an action sheet, a
// panel over its shade (platform/ui/ShadedPanel.h shows every one that way), a picture shown large.
// While it shows in front (no screen over it, nothing of its kind above it), the window hands it
// every key and nothing beneath hears one; it holds them as a desktop dialog does. Its own stops
// (fields, lists, a page: SetStops) hear the keys they hold themselves: a field being typed in
// takes letters, Backspace, a paste and Return (which presses no button), a list its arrows, a
// page its scrolling keys. Tab and Shift+Tab go round its stops, then its buttons, and never leave
// it; Return and Space press the button holding the keys (its keys mark shows it); Escape answers as
// its refusing button, else as its only one, else closes it (a view that only shows). Among two or
// more buttons the keys start on the refusing one, so that a Return never says yes unasked; else on
// the first. When it goes, the keys go back to what held them as it came up where that still
// shows, under no screen: a view of this kind beneath, a field being typed in, a view marked by
// KeysComeBack; else nowhere. Taking the keys is a popup's focus: the field being typed in stays so
// meanwhile.
class ModalKeys : public QObject {
 public:
  // Makes `view` hold the keys while it shows (from now, when it already shows); the holder lives
  // as the view's child. `buttons` in the order Tab goes round them; hidden ones are passed over.
  static ModalKeys* Hold(QWidget* view, const QList<Button*>& buttons = {}, Button* refusing = nullptr);
  // The holder of `view` (nullptr when it holds none).
  static ModalKeys* Of(const QWidget* view);
  // The holder showing in front in `window` (nullptr when none does).
  static ModalKeys* InFront(const QWidget* window);
  // Marks `view` (and what lies inside it) as a place the keys go back to when a view of this kind
  // goes: where they were there as it came up and it still shows, under no screen (a web page
  // being typed in). Other views that held them (a link) get them back only as said above.
  static void KeysComeBack(QWidget* view);

  void SetButtons(const QList<Button*>& buttons, Button* refusing);
  // Its own fields, lists and pages, in the order Tab goes round them before the buttons; one that
  // is hidden, disabled or out of a finger's reach is passed over.
  void SetStops(const QList<QWidget*>& stops);
  // What Escape does when no button answers for it.
  void SetClose(std::function<void()> close) { close_ = std::move(close); }
  // Puts the keys on the button they start on, as its buttons have changed.
  void StartOver();
  // When in front, takes the keys onto the button they start on, unless they are inside already.
  void TakeKeys();
  // Answers a key pressed while it is in front; false when the key is for the stop holding the
  // keys (a field of its own being typed in), which then takes it itself.
  bool Press(const QKeyEvent& key);
  // Moves the keys on to its next or previous stop (fields and lists, then buttons), round it.
  void Move(bool next);
  // Whether the keys are on a stop of its own that hears them itself (not a button).
  bool InOwnStop() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit ModalKeys(QWidget* view);

  QList<Button*> Shown() const;
  // Stops that can take the keys now, then the buttons that show.
  QList<QWidget*> Ring() const;
  Button* StartButton() const;
  Button* Holder() const;
  bool HasKeys() const;
  void GiveKeysBack();

  QWidget* view_;
  QList<QPointer<Button>> buttons_;
  QList<QPointer<QWidget>> stops_;
  QPointer<Button> refusing_;
  std::function<void()> close_;
  QPointer<QWidget> keysBefore_;
  bool typingBefore_ = false;  // keysBefore_ was the field being typed in
};

}  // namespace platform
