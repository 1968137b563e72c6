#include "platform/ui/TextField.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include "platform/ui/Font.h"
#include "platform/ui/TextEdit.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/Touch.h"

namespace platform {

TextField::TextField(QWidget* parent) : QLineEdit(parent) { Init(); }

TextField::TextField(const QRect& frame, QWidget* parent) : QLineEdit(parent) {
  Init();
  setGeometry(frame);
}

void TextField::Init() {
  setFrame(false);
  setFont(SystemFont(17));
  setAttribute(Qt::WA_MacShowFocusRect, false);
  setContextMenuPolicy(Qt::NoContextMenu);
  // A press gives no focus: editing begins with the tap's lift (focus from code still begins it).
  setFocusPolicy(Qt::TabFocus);
  QPalette p = palette();
  p.setColor(QPalette::Base, Qt::transparent);
  setPalette(p);
  // textEdited comes before textChanged, so the last text is still the one before the edit.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& t) { OnUserEdit(t); });
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!inUserEdit_) lastText_ = text();
  });
  connect(this, &QLineEdit::returnPressed, this, [this] {
    if (auto* d = Delegate()) d->ShouldReturn(this);
  });
}

TextField::~TextField() {
  ForgetFirstResponder();
  delete inputView_;
  delete accessoryView_;
}

void TextField::SetDelegate(TextFieldDelegate* delegate) { delegate_.Set(delegate); }
TextFieldDelegate* TextField::Delegate() const { return delegate_.Get(); }

void TextField::SetText(const QString& text) {
  ++codeSets_;
  setText(text);
}

void TextField::SetTextColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Text, color);
  setPalette(p);
}

void TextField::SetSecureTextEntry(bool secure) {
  setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::SetKeyboardType(KeyboardType type) {
  keyboardType_ = type;
  switch (type) {
    case KeyboardType::NumberPad:
    case KeyboardType::DecimalPad: setInputMethodHints(Qt::ImhDigitsOnly); break;
    case KeyboardType::PhonePad: setInputMethodHints(Qt::ImhDialableCharactersOnly); break;
    case KeyboardType::EmailAddress: setInputMethodHints(Qt::ImhEmailCharactersOnly); break;
    default: setInputMethodHints(Qt::ImhNone); break;
  }
}

void TextField::AddEditingChangedAction(std::function<void()> action) {
  editingChanged_.push_back(std::move(action));
}

void TextField::SetChosen(bool chosen) {
  chosen_ = chosen;
  ApplyEntry();
}

void TextField::SetInputView(QWidget* view) {
  Hold(inputView_, view);
  ApplyEntry();
}

void TextField::ApplyEntry() {
  // Read-only is what keeps keys, paste, drops and the input method out; a field a screen made
  // read-only itself stays so.
  const bool readOnly = !TakesTypedText();
  if (readOnly != readOnlyForChoice_) {
    readOnlyForChoice_ = readOnly;
    setReadOnly(readOnly);
  }
  setFocusPolicy(KeyboardRefused() ? Qt::NoFocus : Qt::TabFocus);
  if (KeyboardRefused()) {
    ResignFirstResponder();
    DropFocus(this);
  }
}

void TextField::SetInputAccessoryView(QWidget* view) { Hold(accessoryView_, view); }

void TextField::Hold(QPointer<QWidget>& slot, QWidget* view) {
  if (slot && slot != view) slot->deleteLater();
  slot = view;
  // Kept hidden inside the field until the keyboard shows it.
  if (view && !IsFirstResponder()) {
    view->setParent(this);
    view->hide();
  }
}

bool TextField::BecomeFirstResponder() {
  if (!IsFirstResponder() && !CanBecomeFirstResponder()) return false;
  return BeginEditing(this);
}

bool TextField::ResignFirstResponder() {
  return EndEditing(this, [this] { deselect(); });
}

void TextField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (KeyboardRefused()) {
    DropFocus(this);
    return;
  }
  // Tab selects the whole text of a field to be typed over; a chosen value is not.
  if (!TakesTypedText()) deselect();
  if (!IsFirstResponder() && !IsBecoming()) BecomeFirstResponder();
}

void TextField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (FocusLeftForGood(event->reason())) ResignFirstResponder();
}

void TextField::inputMethodEvent(QInputMethodEvent* event) {
  // A read-only line edit still takes what an input method commits.
  if (!TakesTypedText()) {
    event->ignore();
    return;
  }
  QLineEdit::inputMethodEvent(event);
}

bool TextField::event(QEvent* event) {
  // A scroll view took the finger for a drag: no tap.
  if (event->type() == TouchCancelledEvent()) tapping_ = false;
  if (event->type() == QEvent::KeyPress && InputViewKey(static_cast<QKeyEvent*>(event))) return true;
  // Qt pastes an empty clipboard over the selection, deleting it: a paste of nothing changes nothing.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) &&
      QGuiApplication::clipboard()->text().isEmpty()) {
    event->accept();
    return true;
  }
  return QLineEdit::event(event);
}

bool TextField::InputViewKey(QKeyEvent* event) {
  if (!inputView_ || !IsFirstResponder() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  const int key = event->key();
  if (key != Qt::Key_Escape && key != Qt::Key_Tab && key != Qt::Key_Backtab) return false;
  event->accept();
  // Only the picker's own button writes its value: leaving by a key keeps the field as it was.
  if (key != Qt::Key_Escape) {
    // The focus leaving ends the editing (another field taking it over, or not).
    focusNextPrevChild(key == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
  }
  // Escape, or Tab came round to this field, its only stop: the picker closes all the same.
  if (IsFirstResponder()) ResignFirstResponder();
  return true;
}

void TextField::mousePressEvent(QMouseEvent* event) {
  if (!IsFirstResponder()) {
    // Nothing starts before the lift: no cursor placed, no text selected by a drag.
    tapping_ = event->button() == Qt::LeftButton;
    event->accept();
    return;
  }
  // The keys come back to it, wherever the window's focus went meanwhile.
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  QLineEdit::mousePressEvent(event);
}

void TextField::mouseMoveEvent(QMouseEvent* event) {
  // Read-only text is read, not worked on: a drag selects nothing, even in the field being typed
  // in (a chosen date, a screen's display field).
  if (tapping_ || isReadOnly()) {
    event->accept();
    return;
  }
  QLineEdit::mouseMoveEvent(event);
}

void TextField::mouseReleaseEvent(QMouseEvent* event) {
  if (!tapping_) {
    QLineEdit::mouseReleaseEvent(event);
    return;
  }
  tapping_ = false;
  event->accept();
  const QPoint at = event->position().toPoint();
  if (rect().contains(at) && BecomeFirstResponder()) setCursorPosition(cursorPositionAt(at));
}

void TextField::OnUserEdit(const QString& newText) {
  if (inUserEdit_) return;
  const QString before = lastText_;
  const int cursorAfter = cursorPosition();
  const TextEdit edit = TextEdit::Between(before, newText, cursorAfter);
  auto* d = Delegate();
  if (!d) {
    lastText_ = newText;
    for (auto& action : editingChanged_) action();
    return;
  }
  inUserEdit_ = true;
  // The hook sees the field as it was before the edit.
  const bool wasBlocked = blockSignals(true);
  QLineEdit::setText(before);
  setCursorPosition(edit.range.location + edit.range.length);
  blockSignals(wasBlocked);
  const int codeSetsBefore = codeSets_;
  const bool allowed = d->ShouldChangeCharacters(this, edit.range, edit.replacement);
  // A hook that set the text itself (and refused) rewrote the edit; keep what it set.
  const bool rewrittenByCode = codeSets_ != codeSetsBefore || text() != before;
  if (allowed && !rewrittenByCode) {
    const bool blocked = blockSignals(true);
    QLineEdit::setText(newText);
    setCursorPosition(cursorAfter);
    blockSignals(blocked);
  }
  inUserEdit_ = false;
  lastText_ = text();
  if (allowed && !rewrittenByCode) {
    for (auto& action : editingChanged_) action();
  }
}

}  // namespace platform
