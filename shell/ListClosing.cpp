#include "shell/ListClosing.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

#include "platform/core/NotificationCenter.h"
#include "platform/ui/ModalButtonsView.h"

ListClosing::ListClosing(QWidget* list) : QObject(list), list_(list) {
  list->installEventFilter(this);
  platform::NotificationCenter::Default().AddObserver(this, platform::ModalButtonsView::kWillShowNotification,
                                                      [this](const platform::Notification&) { Close(); });
}

bool ListClosing::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_) {
    // Where the keys go is watched only while the list is open.
    if (event->type() == QEvent::Show) qApp->installEventFilter(this);
    if (event->type() == QEvent::Hide) qApp->removeEventFilter(this);
    return false;
  }
  if (event->type() != QEvent::FocusIn) return false;
  // A window coming to the front hands its focus round by itself: that is no moving on.
  const auto reason = static_cast<QFocusEvent*>(event)->reason();
  auto* view = qobject_cast<QWidget*>(watched);
  if (reason != Qt::ActiveWindowFocusReason && view && !list_->isAncestorOf(view)) Close();
  return false;
}

void ListClosing::Close() {
  if (list_->isVisible()) list_->hide();
}
