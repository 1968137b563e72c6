#include "platform/ui/ScrollView.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWheelEvent>
#include <cmath>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/MapView.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TextDrag.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewTools.h"

namespace platform {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kPageSeconds = 0.3;
constexpr double kBounceSeconds = 0.3;
constexpr double kFlickSeconds = 0.5;
constexpr double kFlickVelocity = 300;  // points per second that count as a flick
constexpr double kWheelStep = 40;

QPoint Lerp(const QPoint& from, const QPoint& to, double t) {
  return QPoint(static_cast<int>(std::lround(from.x() + (to.x() - from.x()) * t)),
                static_cast<int>(std::lround(from.y() + (to.y() - from.y()) * t)));
}

int PageIndex(double offset, double pageSize, double velocity, int lastPage) {
  if (pageSize <= 0) return 0;
  const double position = offset / pageSize;
  int page = static_cast<int>(std::lround(position));
  if (velocity > kFlickVelocity) page = static_cast<int>(std::floor(position)) + 1;
  else if (velocity < -kFlickVelocity) page = static_cast<int>(std::ceil(position)) - 1;
  return std::clamp(page, 0, std::max(0, lastPage));
}

// The text being typed in: the first responder (for Qt's own editors, the focused one).
bool BeingEdited(const QWidget* view) {
  if (auto* responder = dynamic_cast<const Responder*>(view)) return responder->IsFirstResponder();
  return view->hasFocus();
}

// Views that move with the finger themselves keep a drag that starts on them: text being typed in
// (the press placed its cursor and a drag selects), read-only text that scrolls on its own (its
// TextDrag moves it), a map. A field or text view nobody types in is no such view, however much
// text it holds: most drags on a form start on one, and they move the form.
bool MovesWithTheFinger(const QWidget* view) {
  if (!view->isEnabled()) return false;  // a disabled view hands its touches to its parent
  if (auto* line = qobject_cast<const QLineEdit*>(view)) return !line->isReadOnly() && BeingEdited(line);
  if (auto* text = qobject_cast<const QTextEdit*>(view); text && !text->isReadOnly()) return BeingEdited(text);
  if (auto* text = qobject_cast<const QPlainTextEdit*>(view); text && !text->isReadOnly()) return BeingEdited(text);
  if (auto* area = qobject_cast<const QAbstractScrollArea*>(view)) return TextDrag::Scrolls(area);
  return dynamic_cast<const MapView*>(view) != nullptr;
}

}  // namespace

// A finger that came down on a view of the content that took the press itself (a button, text
// shown by a browser): once it has moved past the tap distance, the views under it lose it (a
// button lets go without clicking, a tap recognizer stops watching) and the view follows it. A
// press that reached the view itself is its own drag already.
class ScrollView::ContentDrag : public GestureRecognizer {
 public:
  explicit ContentDrag(ScrollView* view) : GestureRecognizer(view, nullptr), view_(view) {}

 protected:
  void TouchBegan(const Touch&, qint64) override { taken_ = false; }

  void TouchMoved(const Touch& touch, qint64 timeMs) override {
    if (!IsTracking()) return;
    if (!taken_) {
      if (!PastTapDistance(start_.globalPosition, touch.globalPosition)) return;
      if ((view_->pressed_ && view_->pressTime_ == startMs_) || KeptByTheContent(start_.view)) {
        Reset();
        return;
      }
      taken_ = true;
      TakeTouch();
      view_->PressAt(start_.globalPosition, startMs_);
    }
    view_->DragTo(touch.globalPosition, timeMs);
  }

  void TouchEnded(const Touch& touch, qint64 timeMs) override {
    if (IsTracking() && taken_) view_->LiftAt(view_->mapFromGlobal(touch.globalPosition).toPoint(), timeMs);
    TouchCancelled();
  }

  void TouchCancelled() override {
    taken_ = false;
    Reset();
  }

 private:
  // Asked once the finger leaves the tap distance, not when it comes down: the press may have
  // ended the typing in a field on its way (a form's tap recognizer does), and that field is no
  // longer one that keeps its drags.
  bool KeptByTheContent(const QWidget* view) const {
    for (const QWidget* w = view; w && w != view_; w = w->parentWidget()) {
      // A scroll view inside takes the drags of its own content; a screen stacked in the
      // content keeps its own.
      if (dynamic_cast<const ScrollView*>(w) || MovesWithTheFinger(w) || IsControllerView(w)) return true;
    }
    return false;
  }

  ScrollView* view_;
  bool taken_ = false;
};

ScrollView::ScrollView(QWidget* parent) : View(parent) { Init(); }

ScrollView::ScrollView(const QRect& frame, QWidget* parent) : View(parent) {
  Init();
  setGeometry(frame);
}

ScrollView::~ScrollView() { StopMotion(); }

void ScrollView::Init() {
  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("ScrollContent"));
  UpdateContentGeometry();
  new ContentDrag(this);
}

void ScrollView::SetDelegate(ScrollViewDelegate* delegate) { delegate_.Set(delegate); }
ScrollViewDelegate* ScrollView::Delegate() const { return delegate_.Get(); }

void ScrollView::SetContentSize(const QSize& size) {
  contentSize_ = size;
  UpdateContentGeometry();
  LayoutSubviews();
}

QPoint ScrollView::MaxOffset() const {
  return QPoint(std::max(0, contentSize_.width() - width()), std::max(0, contentSize_.height() - height()));
}

QPoint ScrollView::Clamp(const QPoint& offset) const {
  const QPoint max = MaxOffset();
  return QPoint(std::clamp(offset.x(), 0, max.x()), std::clamp(offset.y(), 0, max.y()));
}

void ScrollView::UpdateContentGeometry() {
  // Subviews placed beyond the content size still show, as on the phone.
  QSize size = contentSize_.expandedTo(this->size());
  const QRect children = content_->childrenRect();
  if (children.isValid()) size = size.expandedTo(QSize(children.right() + 1, children.bottom() + 1));
  content_->setGeometry(QRect(-offset_, size));
}

void ScrollView::ApplyOffset(const QPoint& offset) {
  if (offset == offset_) return;
  offset_ = offset;
  UpdateContentGeometry();
  LayoutSubviews();
  if (auto* d = Delegate()) d->DidScroll(this);
}

void ScrollView::SetContentOffset(const QPoint& offset, bool animated) {
  if (!animated) {
    StopMotion();
    ApplyOffset(offset);
    return;
  }
  AnimateOffset(offset, kBounceSeconds, [this] {
    if (auto* d = Delegate()) d->DidEndScrollingAnimation(this);
  });
}

void ScrollView::ScrollRectToVisible(const QRect& rect, bool animated) {
  QPoint target = offset_;
  if (rect.left() < target.x()) target.setX(rect.left());
  else if (rect.right() + 1 > target.x() + width()) target.setX(rect.right() + 1 - width());
  if (rect.top() < target.y()) target.setY(rect.top());
  else if (rect.bottom() + 1 > target.y() + height()) target.setY(rect.bottom() + 1 - height());
  target = Clamp(target);
  if (target != offset_) SetContentOffset(target, animated);
}

void ScrollView::ScrollViewToVisible(const QWidget* view, bool animated) {
  ScrollRectToVisible(QRect(view->mapTo(content_, QPoint(0, 0)), view->size()), animated);
}

void ScrollView::SetZoomScale(double scale, bool) {
  auto* d = Delegate();
  QWidget* view = d ? d->ViewForZooming(this) : nullptr;
  if (!view) return;
  scale = std::clamp(scale, std::min(minZoom_, maxZoom_), std::max(minZoom_, maxZoom_));
  // The unscaled size is remembered, so zooming in and out again does not drift; a frame set
  // by code since the last zoom counts as the size at the current scale.
  if (view != zoomView_ || view->size() != zoomSize_) {
    zoomView_ = view;
    zoomBase_ = QSizeF(view->size()) / (zoom_ > 0 ? zoom_ : 1.0);
  }
  const QSize scaled = (zoomBase_ * scale).toSize();
  zoomSize_ = scaled;
  zoom_ = scale;
  view->resize(scaled);
  contentSize_ = scaled;
  UpdateContentGeometry();
  LayoutSubviews();
  if (auto* again = Delegate()) again->DidZoom(this);
}

int ScrollView::CurrentPage() const {
  return width() > 0 ? static_cast<int>(std::lround(static_cast<double>(offset_.x()) / width())) : 0;
}

void ScrollView::resizeEvent(QResizeEvent* event) {
  View::resizeEvent(event);
  UpdateContentGeometry();
  LayoutSubviews();
}

bool ScrollView::event(QEvent* event) {
  if (event->type() == TouchCancelledEvent()) {
    CancelTouch();
    return true;
  }
  return View::event(event);
}

bool ScrollView::InScreenInside(const QPoint& point) const {
  for (const QWidget* w = childAt(point); w && w != this; w = w->parentWidget()) {
    if (IsControllerView(w)) return true;
  }
  return false;
}

void ScrollView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || InScreenInside(event->position().toPoint())) {
    event->ignore();
    return;
  }
  event->accept();
  PressAt(event->globalPosition(), static_cast<qint64>(event->timestamp()));
}

void ScrollView::PressAt(const QPointF& globalPoint, qint64 timeMs) {
  const bool wasMoving = frames_.IsActive() || finish_.IsActive();
  StopMotion();
  if (wasMoving) ApplyOffset(Clamp(offset_));
  pressed_ = true;
  dragging_ = false;
  movedAway_ = false;
  dragTaker_ = nullptr;
  pressPoint_ = globalPoint;
  pressTime_ = timeMs;
  pressOffset_ = offset_;
  lastPoint_ = pressPoint_;
  lastTime_ = timeMs;
  velocity_ = QPointF();
}

void ScrollView::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_) {
    event->ignore();
    return;
  }
  event->accept();
  DragTo(event->globalPosition(), static_cast<qint64>(event->timestamp()));
}

ScrollView* ScrollView::ScrollingAncestor() const {
  // A drag goes no further out than the screen it started in: the screen it lies over stays.
  if (IsControllerView(this)) return nullptr;
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (auto* outer = dynamic_cast<ScrollView*>(w); outer && outer->scrollEnabled_) return outer;
    if (w->isWindow() || IsControllerView(w)) break;
  }
  return nullptr;
}

void ScrollView::DragTo(const QPointF& point, qint64 time) {
  if (dragTaker_) {
    dragTaker_->DragTo(point, time);
    return;
  }
  const QPointF delta = point - pressPoint_;
  if (!dragging_) {
    if (!PastTapDistance(pressPoint_, point)) return;
    // A finger that went this far is no tap, wherever it lifts.
    movedAway_ = true;
    if (!scrollEnabled_) {
      // A view that does not scroll leaves the drag to the nearest one around it that does,
      // as if the finger had come down on that one.
      if ((dragTaker_ = ScrollingAncestor())) {
        dragTaker_->PressAt(pressPoint_, pressTime_);
        dragTaker_->DragTo(point, time);
      }
      return;
    }
    dragging_ = true;
    if (auto* d = Delegate()) d->WillBeginDragging(this);
    if (!dragging_) return;
  }
  const bool horizontal = contentSize_.width() > width();
  const bool vertical = contentSize_.height() > height() || alwaysBounceVertical_;
  QPoint target(pressOffset_.x() - (horizontal ? static_cast<int>(std::lround(delta.x())) : 0),
                pressOffset_.y() - (vertical ? static_cast<int>(std::lround(delta.y())) : 0));
  if (bounces_) {
    // The content follows the finger past its ends, up to half the view.
    const QPoint max = MaxOffset();
    target.setX(std::clamp(target.x(), -width() / 2, max.x() + width() / 2));
    target.setY(std::clamp(target.y(), -height() / 2, max.y() + height() / 2));
  } else {
    target = Clamp(target);
  }
  if (time > lastTime_) {
    const QPointF fresh = (lastPoint_ - point) * (1000.0 / static_cast<double>(time - lastTime_));
    velocity_ = velocity_.isNull() ? fresh : fresh * 0.8 + velocity_ * 0.2;
  }
  lastPoint_ = point;
  lastTime_ = time;
  ApplyOffset(target);
}

void ScrollView::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_) {
    event->ignore();
    return;
  }
  event->accept();
  LiftAt(event->position().toPoint(), static_cast<qint64>(event->timestamp()));
}

void ScrollView::LiftAt(const QPoint& localPoint, qint64 time) {
  pressed_ = false;
  if (ScrollView* outer = dragTaker_) {
    dragTaker_ = nullptr;
    outer->LiftAt(mapTo(outer, localPoint), time);
    return;
  }
  if (!dragging_) {
    if (!movedAway_) Tapped(localPoint + offset_);
    return;
  }
  dragging_ = false;
  // A finger that rested before lifting throws nothing.
  if (time - lastTime_ > 100) velocity_ = QPointF();
  FinishDrag(velocity_);
}

void ScrollView::CancelTouch() {
  if (!pressed_) return;
  pressed_ = false;
  if (ScrollView* outer = dragTaker_) {
    dragTaker_ = nullptr;
    outer->CancelTouch();
  }
  if (!dragging_) return;
  // Nothing is thrown; content pulled past an end goes back.
  dragging_ = false;
  FinishDrag(QPointF());
}

void ScrollView::wheelEvent(QWheelEvent* event) {
  if (!scrollEnabled_ || InScreenInside(event->position().toPoint())) {
    event->ignore();
    return;
  }
  const double notches = event->angleDelta().y() / 120.0 + event->angleDelta().x() / 120.0;
  if (notches == 0) return;
  if ((event->modifiers() & Qt::ControlModifier) && maxZoom_ != minZoom_) {
    SetZoomScale(zoom_ * std::pow(1.1, notches));
    event->accept();
    return;
  }
  const bool horizontalOnly = contentSize_.width() > width() && contentSize_.height() <= height();
  if (paging_) {
    const int step = notches < 0 ? 1 : -1;
    QPoint target = offset_;
    if (horizontalOnly) target.setX((CurrentPage() + step) * width());
    else if (height() > 0) target.setY((static_cast<int>(std::lround(static_cast<double>(offset_.y()) / height())) + step) * height());
    target = Clamp(target);
    if (target != offset_) {
      decelerating_ = true;
      AnimateOffset(target, kPageSeconds, [this] {
        decelerating_ = false;
        if (auto* d = Delegate()) d->DidEndDecelerating(this);
      });
    }
    event->accept();
    return;
  }
  const int distance = static_cast<int>(std::lround(-notches * kWheelStep));
  const QPoint before = offset_;
  StopMotion();
  ApplyOffset(Clamp(horizontalOnly ? offset_ + QPoint(distance, 0) : offset_ + QPoint(0, distance)));
  if (offset_ == before) event->ignore();
  else event->accept();
}

QPoint ScrollView::PageTarget(const QPointF& velocity) const {
  const QPoint max = MaxOffset();
  QPoint target;
  if (width() > 0) {
    const int last = max.x() / width() + (max.x() % width() ? 1 : 0);
    target.setX(std::min(PageIndex(offset_.x(), width(), velocity.x(), last) * width(), max.x()));
  }
  if (height() > 0) {
    const int last = max.y() / height() + (max.y() % height() ? 1 : 0);
    target.setY(std::min(PageIndex(offset_.y(), height(), velocity.y(), last) * height(), max.y()));
  }
  return target;
}

void ScrollView::FinishDrag(const QPointF& velocity) {
  QPoint target = Clamp(offset_);
  double seconds = kBounceSeconds;
  if (paging_) {
    target = PageTarget(velocity);
    seconds = kPageSeconds;
  } else if (target == offset_ && std::hypot(velocity.x(), velocity.y()) > kFlickVelocity) {
    // A flick glides on for about a third of a second's worth of its speed.
    target = Clamp(offset_ + (velocity * 0.35).toPoint());
    seconds = kFlickSeconds;
  }
  const bool willDecelerate = target != offset_;
  if (auto* d = Delegate()) d->DidEndDragging(this, willDecelerate);
  if (!willDecelerate) return;
  decelerating_ = true;
  if (auto* d = Delegate()) d->WillBeginDecelerating(this);
  AnimateOffset(target, seconds, [this] {
    decelerating_ = false;
    if (auto* d = Delegate()) d->DidEndDecelerating(this);
  });
}

void ScrollView::AnimateOffset(const QPoint& target, double seconds, std::function<void()> done) {
  frames_.Cancel();
  finish_.Cancel();
  const QPoint start = offset_;
  const qint64 startMs = Clock::NowMSecs();
  const double totalMs = seconds * 1000;
  frames_ = RunLoop::Every(kFrameSeconds, Guard(this), [this, start, target, startMs, totalMs] {
    const double t = std::clamp((Clock::NowMSecs() - startMs) / totalMs, 0.0, 1.0);
    const double eased = 1 - std::pow(1 - t, 3);
    ApplyOffset(Lerp(start, target, eased));
  });
  finish_ = RunLoop::After(seconds, Guard(this), [this, target, done = std::move(done)] {
    frames_.Cancel();
    ApplyOffset(target);
    if (done) done();
  });
}

void ScrollView::StopMotion() {
  frames_.Cancel();
  finish_.Cancel();
  decelerating_ = false;
}

}  // namespace platform
