#pragma once

#include <QList>
#include <QStringList>

#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

namespace platform {

class AlertViewDelegate;
class Button;

// A modal message with a title, a text and buttons in the order given, over the key window.
// Shown alerts are listed by VisibleAlerts() until they go; a tap on a button tells the
// delegate its index and dismisses the alert, which then deletes itself.
class AlertView : public View {
 public:
  AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate, const QStringList& buttons);
  ~AlertView() override;

  void Show();
  // Goes away without telling ClickedButtonAtIndex (DidDismissWithButtonIndex is told).
  void DismissWithClickedButtonIndex(int index, bool animated);
  // As the user's tap on a button.
  void TapButton(int index);

  void SetDelegate(AlertViewDelegate* delegate);
  const QString& Title() const { return title_; }
  const QString& Message() const { return message_; }
  const QStringList& ButtonTitles() const { return buttons_; }
  int NumberOfButtons() const { return static_cast<int>(buttons_.size()); }
  Button* ButtonAt(int index) const;
  bool IsVisible() const { return shown_; }
  // The box in the middle, in the alert's coordinates.
  QRect BoxFrame() const;

  // Alerts shown and not yet gone, oldest first.
  static QList<AlertView*> VisibleAlerts();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Build();
  void Layout();

  QString title_;
  QString message_;
  QStringList buttons_;
  WeakDelegate<AlertViewDelegate> delegate_;
  QWidget* box_ = nullptr;
  QList<Button*> buttonViews_;
  bool shown_ = false;
  bool dismissed_ = false;
};

}  // namespace platform
