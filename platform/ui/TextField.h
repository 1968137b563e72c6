#pragma once

#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <vector>

#include "platform/ui/Responder.h"
#include "platform/ui/WeakDelegate.h"

namespace platform {

class TextFieldDelegate;

enum class KeyboardType { Default, NumberPad, PhonePad, EmailAddress, DecimalPad, AsciiCapable };

// A one-line text input. User edits pass the delegate's pre-change hook first; text set by
// code (SetText or setText) never does. Tapping it makes it the first responder (begin
// editing) when the finger lifts, so a drag that starts on it moves the page instead; resigning
// ends editing.
//
// A field whose value is chosen, not typed, takes no typed, pasted, dropped or composed text:
// one with an input view (a picker) still stops the Tab key and opens its picker there, as a
// tap does (Escape closes the picker again, Tab and Shift+Tab close it and go on); one chosen
// through a control laid over it (SetChosen: a select button and its list) is passed over by Tab
// and never holds the keyboard.
class TextField : public QLineEdit, public Responder {
 public:
  explicit TextField(QWidget* parent = nullptr);
  explicit TextField(const QRect& frame, QWidget* parent = nullptr);
  ~TextField() override;

  void SetDelegate(TextFieldDelegate* delegate);
  TextFieldDelegate* Delegate() const;

  QString Text() const { return text(); }
  void SetText(const QString& text);
  void SetPlaceholder(const QString& text) { setPlaceholderText(text); }
  void SetTextColor(const QColor& color);
  void SetFont(const QFont& font) { setFont(font); }
  void SetTextAlignment(Qt::Alignment alignment) { setAlignment(alignment | Qt::AlignVCenter); }
  void SetSecureTextEntry(bool secure);
  bool IsSecureTextEntry() const { return echoMode() == QLineEdit::Password; }
  void SetKeyboardType(KeyboardType type);
  KeyboardType GetKeyboardType() const { return keyboardType_; }
  void SetEnabled(bool enabled) { setEnabled(enabled); }
  // Called after every accepted user edit (the platform's editing-changed event).
  void AddEditingChangedAction(std::function<void()> action);
  // The value comes from the control laid over the field (a select button and its list).
  void SetChosen(bool chosen);
  // Whether keys reach its text: not when its value is chosen or comes from an input view.
  bool TakesTypedText() const { return !chosen_ && !inputView_; }

  // Shown instead of the keyboard while editing (the field owns them); with an input view the
  // field takes its value from there, no longer from keys.
  void SetInputView(QWidget* view);
  void SetInputAccessoryView(QWidget* view);
  QWidget* InputView() const override { return inputView_; }
  QWidget* InputAccessoryView() const override { return accessoryView_; }

  bool BecomeFirstResponder() override;
  bool ResignFirstResponder() override;
  bool CanBecomeFirstResponder() const override { return isEnabled() && !KeyboardRefused(); }
  QWidget* ResponderWidget() override { return this; }

 protected:
  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Init();
  void OnUserEdit(const QString& newText);
  // Takes an input view or accessory view into `slot`, dropping the one it replaces.
  void Hold(QPointer<QWidget>& slot, QWidget* view);
  // Keys, Tab and the keyboard as the field's value is typed or chosen.
  void ApplyEntry();
  // Tab passes over it and it never becomes the first responder.
  bool KeyboardRefused() const { return chosen_ && !inputView_; }
  // The keys of a shown input view: Escape closes it, Tab and Shift+Tab close it and go on.
  bool InputViewKey(QKeyEvent* event);

  WeakDelegate<TextFieldDelegate> delegate_;
  QString lastText_;
  bool inUserEdit_ = false;
  // A finger came down while nobody typed here: its lift on the field is a tap.
  bool tapping_ = false;
  int codeSets_ = 0;
  bool chosen_ = false;
  bool readOnlyForChoice_ = false;
  KeyboardType keyboardType_ = KeyboardType::Default;
  QPointer<QWidget> inputView_;
  QPointer<QWidget> accessoryView_;
  std::vector<std::function<void()>> editingChanged_;
};

}  // namespace platform
