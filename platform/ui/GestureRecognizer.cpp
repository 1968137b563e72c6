#include "platform/ui/GestureRecognizer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/ui/GestureRecognizerDelegate.h"

namespace platform {

namespace {

// Sees every mouse event of the application and hands touches to the recognizers of the
// views they fall in. It consumes nothing until a recognizer takes the touch; from then on the
// finger's moves and its lift reach that recognizer alone.
class TouchRouter : public QObject {
 public:
  static TouchRouter& Instance() {
    static TouchRouter* router = [] {
      auto* r = new TouchRouter();
      QApplication::instance()->installEventFilter(r);
      return r;
    }();
    return *router;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) {
      return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Qt hands an event the views ignore on to their parents; each finger event counts once.
    const Key key{type, static_cast<qint64>(mouse->timestamp()), mouse->globalPosition()};
    if (key == last_) return false;
    last_ = key;
    const Touch touch{widget, mouse->globalPosition()};
    const qint64 time = static_cast<qint64>(mouse->timestamp());
    if (type == QEvent::MouseButtonPress) {
      if (mouse->button() != Qt::LeftButton) return false;
      for (auto& r : tracking_) {
        if (r) r->TouchCancelled();
      }
      tracking_.clear();
      taken_ = false;
      pressed_ = widget;
      for (QWidget* w = widget; w; w = w->parentWidget()) {
        for (QObject* child : w->children()) {
          auto* recognizer = dynamic_cast<GestureRecognizer*>(child);
          if (!recognizer || !recognizer->IsEnabled()) continue;
          QPointer<GestureRecognizer> guard(recognizer);
          recognizer->Begin(touch, time);
          if (guard && recognizer->IsTracking()) tracking_.push_back(guard);
        }
        if (w->isWindow()) break;
      }
      return false;
    }
    const auto tracked = tracking_;
    for (const auto& r : tracked) {
      if (!r) continue;
      if (type == QEvent::MouseMove) r->TouchMoved(touch, time);
      else r->TouchEnded(touch, time);
    }
    const bool taken = taken_;
    if (type == QEvent::MouseButtonRelease) {
      tracking_.clear();
      taken_ = false;
    }
    if (!taken) return false;
    event->accept();
    return true;
  }

  // The views under the finger lose the touch (a button lets go without clicking, a scroll view
  // forgets the press), the other recognizers stop watching it, and the rest of it is `owner`'s.
  void Take(GestureRecognizer* owner) {
    if (taken_) return;
    taken_ = true;
    const auto others = tracking_;
    tracking_.clear();
    tracking_.emplace_back(owner);
    for (const auto& r : others) {
      if (r && r != owner) r->TouchCancelled();
    }
    std::vector<QPointer<QWidget>> views;
    for (QWidget* w = pressed_; w; w = w->parentWidget()) {
      views.emplace_back(w);
      if (w->isWindow()) break;
    }
    for (const auto& view : views) {
      if (!view) continue;
      if (auto* button = qobject_cast<QAbstractButton*>(view.data())) button->setDown(false);
      QEvent cancelled(TouchCancelledEvent());
      QApplication::sendEvent(view, &cancelled);
    }
  }

 private:
  struct Key {
    QEvent::Type type = QEvent::None;
    qint64 time = -1;
    QPointF position;
    bool operator==(const Key& o) const { return type == o.type && time == o.time && position == o.position; }
  };
  Key last_;
  std::vector<QPointer<GestureRecognizer>> tracking_;
  QPointer<QWidget> pressed_;
  bool taken_ = false;
};

}  // namespace

GestureRecognizer::GestureRecognizer(QWidget* view, Action action) : QObject(view), action_(std::move(action)) {
  TouchRouter::Instance();
}

GestureRecognizer::~GestureRecognizer() = default;

QWidget* GestureRecognizer::View() const { return qobject_cast<QWidget*>(parent()); }

void GestureRecognizer::SetDelegate(GestureRecognizerDelegate* delegate) { delegate_.Set(delegate); }
GestureRecognizerDelegate* GestureRecognizer::Delegate() const { return delegate_.Get(); }

QPointF GestureRecognizer::LocationInView(const QWidget* view) const {
  return current_.LocationInView(view ? view : View());
}

void GestureRecognizer::Begin(const Touch& touch, qint64 timeMs) {
  Reset();
  if (auto* d = Delegate(); d && !d->ShouldReceiveTouch(this, touch)) return;
  tracking_ = true;
  start_ = touch;
  current_ = touch;
  startMs_ = timeMs;
  TouchBegan(touch, timeMs);
}

void GestureRecognizer::TakeTouch() {
  if (tracking_) TouchRouter::Instance().Take(this);
}

void GestureRecognizer::Fire(GestureState state) {
  state_ = state;
  if (state == GestureState::Ended || state == GestureState::Cancelled || state == GestureState::Failed) {
    tracking_ = false;
  }
  if (state == GestureState::Failed) return;
  if (action_) action_(this);
}

void GestureRecognizer::Reset() {
  tracking_ = false;
  state_ = GestureState::Possible;
}

}  // namespace platform
