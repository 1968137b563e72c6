#pragma once

#include <QList>
#include <QStringList>

#include "platform/ui/ModalButtonsView.h"
#include "platform/ui/WeakDelegate.h"

namespace platform {

class AlertViewDelegate;

// A modal message with a title, a text and buttons in the order given, over the key window.
// Shown alerts are listed by VisibleAlerts() until they go; a tap on a button tells the
// delegate its index and dismisses the alert, which then deletes itself.
class AlertView : public ModalButtonsView {
 public:
  AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate, const QStringList& buttons);
  ~AlertView() override;

  void Show();

  void SetDelegate(AlertViewDelegate* delegate);
  const QString& Title() const { return title_; }
  const QString& Message() const { return message_; }
  const QStringList& ButtonTitles() const { return buttons_; }
  int NumberOfButtons() const { return static_cast<int>(buttons_.size()); }
  // The box in the middle, in the alert's coordinates.
  QRect BoxFrame() const;

  // Alerts shown and not yet gone, oldest first.
  static QList<AlertView*> VisibleAlerts();

 protected:
  void Layout() override;
  void TellClicked(int index) override;
  void TellDismissed(int index) override;
  void SetListed(bool listed) override;
  // The button titled "取消", wherever it stands.
  int CancelIndex() const override;

 private:
  void Build();

  QString title_;
  QString message_;
  QStringList buttons_;
  WeakDelegate<AlertViewDelegate> delegate_;
  QWidget* box_ = nullptr;
};

}  // namespace platform
