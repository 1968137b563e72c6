#pragma once

#include <QList>

#include "platform/ui/View.h"

namespace platform {

class Button;

// What alerts and action sheets share: a modal cover of the window holding buttons by index.
// A tap on a button tells the delegate its index, then dismisses the view (unless the delegate
// already did); a dismissed view tells the delegate, leaves the screen and deletes itself.
// While it shows it holds the keys (ModalKeys), Escape answering as its cancel button.
class ModalButtonsView : public View {
 public:
  // Posted (the view as sender) as an alert or sheet comes up, so that what lay open under it
  // (a choice list) can close.
  static const QString kWillShowNotification;

  // Goes away without telling ClickedButtonAtIndex (DidDismissWithButtonIndex is told).
  void DismissWithClickedButtonIndex(int index, bool animated);
  // As the user's tap on a button.
  void TapButton(int index);
  Button* ButtonAt(int index) const;
  bool IsVisible() const { return shown_; }

 protected:
  ModalButtonsView() = default;

  // The button of `index`, made in `parent` with the tap handling; the caller styles it.
  Button* AddButton(QWidget* parent, int index, const QString& title);
  const QList<Button*>& Buttons() const { return buttons_; }
  // Covers `host` (without one, takes the screen's size) and shows; only once.
  void ShowOver(QWidget* host);

  virtual void Layout() = 0;
  // The delegate's two callbacks, with the view as its own kind.
  virtual void TellClicked(int index) = 0;
  virtual void TellDismissed(int index) = 0;
  // Enters or leaves the list of shown views of its kind.
  virtual void SetListed(bool listed) = 0;
  // The button that answers as a refusal ("取消"), or -1.
  virtual int CancelIndex() const = 0;

  void resizeEvent(QResizeEvent* event) override;
  // Modal: touches outside the buttons reach nothing behind it.
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QList<Button*> buttons_;
  bool shown_ = false;
  bool dismissed_ = false;
};

}  // namespace platform
