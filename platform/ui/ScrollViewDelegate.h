#pragma once

#include "platform/ui/WeakDelegate.h"

class QWidget;

namespace platform {

class ScrollView;

// What a scroll view tells its delegate. Every method is optional.
class ScrollViewDelegate : public DelegateBase {
 public:
  virtual void DidScroll(ScrollView* scrollView) {}
  virtual void WillBeginDragging(ScrollView* scrollView) {}
  // The finger left; `willDecelerate` tells whether the content moves on (paging, bouncing
  // back, a flick), in which case DidEndDecelerating follows.
  virtual void DidEndDragging(ScrollView* scrollView, bool willDecelerate) {}
  virtual void WillBeginDecelerating(ScrollView* scrollView) {}
  virtual void DidEndDecelerating(ScrollView* scrollView) {}
  // After an animated SetContentOffset or ScrollRectToVisible.
  virtual void DidEndScrollingAnimation(ScrollView* scrollView) {}
  // The view that zooming scales; none (the default) means the scroll view does not zoom.
  virtual QWidget* ViewForZooming(ScrollView* scrollView) { return nullptr; }
  virtual void DidZoom(ScrollView* scrollView) {}
};

}  // namespace platform
