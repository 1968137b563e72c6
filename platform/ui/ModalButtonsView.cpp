/*
 * Gives alerts and action sheets their shared button handling. AddButton wires each button's tap
 * to the subclass's TellClicked and then to dismissal. ShowOver covers the host once, posts the
 * will-show notification and hands the keys to ModalKeys. DismissWithClickedButtonIndex runs once,
 * hiding the view before telling the delegate and deleting it later; shown_ and dismissed_ stop a
 * second show or dismissal.
 */
#include "platform/ui/ModalButtonsView.h"

#include <QMouseEvent>
#include <QPointer>

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ModalKeys.h"

namespace platform {

const QString ModalButtonsView::kWillShowNotification = QStringLiteral("ModalButtonsViewWillShowNotification");

Button* ModalButtonsView::AddButton(QWidget* parent, int index, const QString& title) {
  auto* button = new Button(parent);
  button->SetTitle(title);
  button->AddAction([this, index] {
    if (dismissed_) return;
    // The delegate may dismiss or delete the view inside TellClicked, so the guard keeps the
    // automatic dismissal off a freed view.
    QPointer<ModalButtonsView> self(this);
    TellClicked(index);
    if (self) DismissWithClickedButtonIndex(index, true);
  });
  buttons_.append(button);
  return button;
}

void ModalButtonsView::ShowOver(QWidget* host) {
  if (shown_ || dismissed_) return;
  if (host) {
    setParent(host);
    setGeometry(host->rect());
  } else {
    resize(Device::ScreenSize());
  }
  shown_ = true;
  SetListed(true);
  NotificationCenter::Default().Post(kWillShowNotification, this);
  Layout();
  if (!isWindow()) raise();
  show();
  // CancelIndex may be -1, so ButtonAt gives nullptr and ModalKeys gets no refusing button.
  ModalKeys::Hold(this, buttons_, ButtonAt(CancelIndex()));
}

void ModalButtonsView::DismissWithClickedButtonIndex(int index, bool) {
  if (dismissed_) return;
  dismissed_ = true;
  shown_ = false;
  SetListed(false);
  // Hiding first triggers ModalKeys' Hide handling, so the keys go back before the delegate hears
  // of the dismissal.
  hide();
  TellDismissed(index);
  // This is deferred, so a tap handler still running on this view can return first.
  deleteLater();
}

void ModalButtonsView::TapButton(int index) {
  if (Button* button = ButtonAt(index)) button->click();
}

Button* ModalButtonsView::ButtonAt(int index) const {
  return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

void ModalButtonsView::resizeEvent(QResizeEvent* event) {
  View::resizeEvent(event);
  Layout();
}

void ModalButtonsView::mousePressEvent(QMouseEvent* event) { event->accept(); }

}  // namespace platform
