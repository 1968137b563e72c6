#include "platform/ui/TextView.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

#include "platform/ui/Font.h"
#include "platform/ui/TextDrag.h"
#include "platform/ui/TextEdit.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/Touch.h"

namespace platform {

TextView::TextView(QWidget* parent) : QPlainTextEdit(parent) { Init(); }

TextView::TextView(const QRect& frame, QWidget* parent) : QPlainTextEdit(parent) {
  Init();
  setGeometry(frame);
}

void TextView::Init() {
  setFrameShape(QFrame::NoFrame);
  setFont(SystemFont(12));
  setContextMenuPolicy(Qt::NoContextMenu);
  // A press gives no focus: editing begins with the tap's lift (focus from code still begins it).
  setFocusPolicy(Qt::TabFocus);
  // Tab and Shift+Tab go to the next and previous stops, as in any desktop form.
  setTabChangesFocus(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Read-only, and holding more than it shows, it follows the finger.
  new TextDrag(this);
}

TextView::~TextView() { ForgetFirstResponder(); }

void TextView::SetDelegate(TextViewDelegate* delegate) { delegate_.Set(delegate); }
TextViewDelegate* TextView::Delegate() const { return delegate_.Get(); }

void TextView::SetText(const QString& text) { setPlainText(text); }

void TextView::SetTextColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Text, color);
  setPalette(p);
}

void TextView::SetEditable(bool editable) { setReadOnly(!editable); }

bool TextView::BecomeFirstResponder() {
  if (!IsFirstResponder() && !CanBecomeFirstResponder()) return false;
  return BeginEditing(this);
}

bool TextView::ResignFirstResponder() { return EndEditing(this); }

void TextView::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  if (!IsFirstResponder() && !IsBecoming() && !isReadOnly()) BecomeFirstResponder();
}

void TextView::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  if (FocusLeftForGood(event->reason())) ResignFirstResponder();
}

bool TextView::event(QEvent* event) {
  // A scroll view took the finger for a drag: no tap.
  if (event->type() == TouchCancelledEvent()) tapping_ = false;
  // Read-only text is read, not worked on: a drag selects nothing.
  if (event->type() == QEvent::ReadOnlyChange && isReadOnly()) setTextInteractionFlags(Qt::NoTextInteraction);
  return QPlainTextEdit::event(event);
}

void TextView::mousePressEvent(QMouseEvent* event) {
  if (!isReadOnly() && !IsFirstResponder()) {
    // Nothing starts before the lift: no cursor placed, no text selected by a drag.
    tapping_ = event->button() == Qt::LeftButton;
    event->accept();
    return;
  }
  // The keys come back to it, wherever the window's focus went meanwhile.
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  QPlainTextEdit::mousePressEvent(event);
  // Read-only text lets go of a press it cannot select with; it stays the text's, as an editable
  // one's does, so the text (when it scrolls) or a scroll view around takes the finger only past
  // the tap distance.
  event->accept();
}

void TextView::mouseMoveEvent(QMouseEvent* event) {
  if (tapping_) {
    event->accept();
    return;
  }
  QPlainTextEdit::mouseMoveEvent(event);
}

void TextView::mouseReleaseEvent(QMouseEvent* event) {
  if (!tapping_) {
    QPlainTextEdit::mouseReleaseEvent(event);
    return;
  }
  tapping_ = false;
  event->accept();
  const QPoint at = event->position().toPoint();  // in the viewport
  if (rect().contains(viewport()->mapTo(this, at)) && BecomeFirstResponder()) setTextCursor(cursorForPosition(at));
}

void TextView::keyPressEvent(QKeyEvent* event) {
  // Tab never types, also where it found no other stop to go to or came with Ctrl.
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
    event->accept();
    return;
  }
  UserChange([&] { QPlainTextEdit::keyPressEvent(event); });
}

void TextView::inputMethodEvent(QInputMethodEvent* event) {
  UserChange([&] { QPlainTextEdit::inputMethodEvent(event); });
}

void TextView::insertFromMimeData(const QMimeData* source) {
  // Qt's text control reads the first format of a paste unchecked: an empty clipboard or X
  // selection (Ctrl+V, a middle click) would end the app. What the box cannot take changes nothing.
  if (!source || source->formats().isEmpty() || !canInsertFromMimeData(source)) return;
  UserChange([&] { QPlainTextEdit::insertFromMimeData(source); });
}

void TextView::Replace(int from, int length, const QString& text) {
  QTextCursor cursor(document());
  cursor.setPosition(from);
  cursor.setPosition(from + length, QTextCursor::KeepAnchor);
  cursor.insertText(text);
}

template <class Fn>
void TextView::UserChange(Fn&& fn) {
  if (applying_) {
    fn();
    return;
  }
  const QString before = toPlainText();
  fn();
  const QString after = toPlainText();
  if (after == before) return;
  const int cursorAfter = textCursor().position();
  const TextEdit edit = TextEdit::Between(before, after, cursorAfter);
  auto* d = Delegate();
  if (!d) return;
  applying_ = true;
  // Undo the edit in place (keeping the scroll position) so the hook sees the old text.
  Replace(edit.range.location, edit.replacement.size(), before.mid(edit.range.location, edit.range.length));
  QTextCursor restore = textCursor();
  restore.setPosition(edit.range.location + edit.range.length);
  setTextCursor(restore);
  const bool allowed = d->ShouldChangeCharacters(this, edit.range, edit.replacement);
  const bool rewrittenByCode = toPlainText() != before;
  if (allowed && !rewrittenByCode) {
    Replace(edit.range.location, edit.range.length, edit.replacement);
    QTextCursor moved = textCursor();
    moved.setPosition(cursorAfter);
    setTextCursor(moved);
  }
  applying_ = false;
  if (allowed && !rewrittenByCode) {
    if (auto* again = Delegate()) again->DidChange(this);
  }
}

}  // namespace platform
