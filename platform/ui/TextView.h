#pragma once

#include <QPlainTextEdit>

#include "platform/ui/Responder.h"
#include "platform/ui/WeakDelegate.h"

namespace platform {

class TextViewDelegate;

// A multi-line text, editable or for display. User edits pass the delegate's pre-change hook;
// text set by code does not. An editable one begins editing when a tap on it lifts, so a drag
// that starts on it moves the page instead. A read-only one selects nothing; holding more than it
// shows, it follows a drag (TextDrag). Tab and Shift+Tab go on and back from it, typing nothing.
class TextView : public QPlainTextEdit, public Responder {
 public:
  explicit TextView(QWidget* parent = nullptr);
  explicit TextView(const QRect& frame, QWidget* parent = nullptr);
  ~TextView() override;

  void SetDelegate(TextViewDelegate* delegate);
  TextViewDelegate* Delegate() const;

  QString Text() const { return toPlainText(); }
  void SetText(const QString& text);
  void SetTextColor(const QColor& color);
  void SetFont(const QFont& font) { setFont(font); }
  void SetEditable(bool editable);
  bool IsEditable() const { return !isReadOnly(); }
  void SetSecureTextEntry(bool) {}

  bool BecomeFirstResponder() override;
  bool ResignFirstResponder() override;
  bool CanBecomeFirstResponder() const override { return !isReadOnly(); }
  QWidget* ResponderWidget() override { return this; }

 protected:
  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  void Init();
  // Runs a user action that may change the text, then puts the change to the hook.
  template <class Fn>
  void UserChange(Fn&& fn);
  void Replace(int from, int length, const QString& text);

  WeakDelegate<TextViewDelegate> delegate_;
  bool applying_ = false;
  // A finger came down while nobody typed here: its lift on the text is a tap.
  bool tapping_ = false;
};

}  // namespace platform
