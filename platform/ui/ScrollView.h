#pragma once

#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <functional>

#include "platform/core/RunLoop.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

namespace platform {

class ScrollViewDelegate;

// A view that shows part of a larger content and lets the user drag it. Subviews go into
// ContentView() (AddSubview does that); the content offset is the content point shown at the
// top-left corner. Paging stops on multiples of the view's size. Movement after the finger
// leaves (paging, flicks, bouncing back, animated offsets) runs on the run loop, so the manual
// clock drives it in tests. A finger that moves past the tap distance is no tap and drags the
// view, whatever part of the content it came down on: a view there that took the press (a
// button, text shown by a browser) loses it. Only views that move with the finger themselves
// (text being typed in, text that scrolls, a map, a scroll view inside) keep such drags. On a
// view whose scrolling is off, the drag moves the nearest scroll view around that scrolls within
// its screen: a screen stacked over another (inside its root view) moves only where its own
// content scrolls.
class ScrollView : public View {
 public:
  explicit ScrollView(QWidget* parent = nullptr);
  explicit ScrollView(const QRect& frame, QWidget* parent = nullptr);
  ~ScrollView() override;

  QWidget* ContentView() const { return content_; }
  void SetDelegate(ScrollViewDelegate* delegate);
  ScrollViewDelegate* Delegate() const;

  void SetContentSize(const QSize& size);
  QSize ContentSize() const { return contentSize_; }
  void SetContentOffset(const QPoint& offset, bool animated = false);
  QPoint ContentOffset() const { return offset_; }
  // Scrolls the least needed to show `rect` (content points).
  void ScrollRectToVisible(const QRect& rect, bool animated);
  // The same for a view inside the content.
  void ScrollViewToVisible(const QWidget* view, bool animated);

  void SetPagingEnabled(bool enabled) { paging_ = enabled; }
  bool IsPagingEnabled() const { return paging_; }
  void SetScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
  bool IsScrollEnabled() const { return scrollEnabled_; }
  void SetBounces(bool bounces) { bounces_ = bounces; }
  // Lets the content be dragged vertically (and bounce back) even when it is not taller
  // than the view; table views do so.
  void SetAlwaysBounceVertical(bool bounces) { alwaysBounceVertical_ = bounces; }
  void SetShowsHorizontalScrollIndicator(bool shows) { showsHorizontal_ = shows; }
  void SetShowsVerticalScrollIndicator(bool shows) { showsVertical_ = shows; }
  bool IsDragging() const { return dragging_; }
  bool IsDecelerating() const { return decelerating_; }

  void SetMinimumZoomScale(double scale) { minZoom_ = scale; }
  void SetMaximumZoomScale(double scale) { maxZoom_ = scale; }
  double MinimumZoomScale() const { return minZoom_; }
  double MaximumZoomScale() const { return maxZoom_; }
  // Scales the delegate's zooming view, kept within the minimum and maximum.
  void SetZoomScale(double scale, bool animated = false);
  double ZoomScale() const { return zoom_; }

  // The page a paging view shows (nearest to the offset), horizontally.
  int CurrentPage() const;

 protected:
  // Called after the offset, the size or the zoom changed; subclasses place their content.
  virtual void LayoutSubviews() {}
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // A press and release without a drag (table views select rows with it).
  virtual void Tapped(const QPoint& contentPoint) {}

 private:
  class ContentDrag;

  void Init();
  // The finger's way, whether the view's own mouse events or a drag taken over from the content
  // bring it.
  void PressAt(const QPointF& globalPoint, qint64 timeMs);
  void DragTo(const QPointF& globalPoint, qint64 timeMs);
  void LiftAt(const QPoint& localPoint, qint64 timeMs);
  // A gesture recognizer took the finger: the press ends without a tap or a throw.
  void CancelTouch();
  ScrollView* ScrollingAncestor() const;
  // Whether the view at `point` lies in a screen stacked inside this view's content (pushed over
  // the screen this view belongs to): its touches are that screen's, and nothing of theirs falls
  // through to this view.
  bool InScreenInside(const QPoint& point) const;
  QPoint MaxOffset() const;
  QPoint Clamp(const QPoint& offset) const;
  void ApplyOffset(const QPoint& offset);
  void UpdateContentGeometry();
  // Moves the content to `target` over `seconds`; then runs `done`.
  void AnimateOffset(const QPoint& target, double seconds, std::function<void()> done);
  void StopMotion();
  void FinishDrag(const QPointF& velocity);
  QPoint PageTarget(const QPointF& velocity) const;

  WeakDelegate<ScrollViewDelegate> delegate_;
  QWidget* content_ = nullptr;
  QSize contentSize_;
  QPoint offset_;
  bool paging_ = false;
  bool scrollEnabled_ = true;
  bool bounces_ = true;
  bool alwaysBounceVertical_ = false;
  bool showsHorizontal_ = true;
  bool showsVertical_ = true;
  double minZoom_ = 1.0;
  double maxZoom_ = 1.0;
  double zoom_ = 1.0;
  QSizeF zoomBase_;
  QSize zoomSize_;
  QPointer<QWidget> zoomView_;

  // Touch tracking.
  bool pressed_ = false;
  bool dragging_ = false;
  bool decelerating_ = false;
  // The finger went past the tap distance: its lift is no tap.
  bool movedAway_ = false;
  // Where a drag on this view goes while its own scrolling is off.
  QPointer<ScrollView> dragTaker_;
  QPointF pressPoint_;
  qint64 pressTime_ = 0;
  QPoint pressOffset_;
  QPointF lastPoint_;
  qint64 lastTime_ = 0;
  QPointF velocity_;
  Timer frames_;
  Timer finish_;
};

}  // namespace platform
