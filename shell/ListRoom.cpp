#include "shell/ListRoom.h"

#include <algorithm>

#include <QEvent>
#include <QWidget>

#include "platform/ui/ScrollView.h"

namespace {
// Room left below a list brought into sight, so that its bottom edge shows as an edge.
constexpr int kMargin = 10;
}  // namespace

ListRoom::ListRoom(QWidget* list) : QObject(list), list_(list) { list->installEventFilter(this); }

bool ListRoom::eventFilter(QObject* watched, QEvent* event) {
  if (watched != list_) return false;
  switch (event->type()) {
    case QEvent::Show:
      Fit();
      break;
    case QEvent::Move:
    case QEvent::Resize:
      if (list_->isVisible()) Fit();
      break;
    case QEvent::Hide:
      GiveBack();
      break;
    default:
      break;
  }
  return false;
}

platform::ScrollView* ListRoom::Form() const {
  for (QWidget* view = list_->parentWidget(); view; view = view->parentWidget()) {
    auto* form = dynamic_cast<platform::ScrollView*>(view);
    if (form && form->IsScrollEnabled() && form->ContentView()->isAncestorOf(list_)) return form;
  }
  return nullptr;
}

void ListRoom::Fit() {
  platform::ScrollView* form = Form();
  if (grown_ != form) grown_ = nullptr;
  if (!form) return;
  // The form's own range: what it had before the list grew it, unless it set another since.
  const QSize own = grown_ && form->ContentSize() == grownSize_ ? ownSize_ : form->ContentSize();
  const QRect room = QRect(list_->mapTo(form->ContentView(), QPoint(0, 0)), list_->size()).adjusted(0, 0, 0, kMargin);
  if (room.bottom() + 1 > own.height()) {
    grown_ = form;
    ownSize_ = own;
    grownSize_ = QSize(own.width(), room.bottom() + 1);
    form->SetContentSize(grownSize_);
  } else {
    GiveBack();
  }
  form->ScrollRectToVisible(room, false);
}

void ListRoom::GiveBack() {
  platform::ScrollView* form = Form();
  const bool grown = form && form == grown_;
  grown_ = nullptr;
  if (!grown || form->ContentSize() != grownSize_) return;
  form->SetContentSize(ownSize_);
  // A form left past its end by the list comes back to it.
  const int end = std::max(0, ownSize_.height() - form->height());
  if (form->ContentOffset().y() > end) form->SetContentOffset(QPoint(form->ContentOffset().x(), end), true);
}
