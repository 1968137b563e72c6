#pragma once

#include <QList>
#include <QPointer>
#include <functional>

#include "platform/core/RunLoop.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

namespace platform {
class ScrollView;
}  // namespace platform

// An endless, self-advancing page view. Only three page views (previous, current, next) are in
// its paging scroll view at a time; swiping either way wraps around, and every interval the
// next page slides in. It knows nothing of what the pages show: the owner gives a page count
// and the view of each page.
//
// Page views handed out stay with the carousel while out of sight (they are kept aside, not
// deleted), so an owner may hand out the same views again.
class NewsScrollView : public platform::View, public platform::ScrollViewDelegate {
 public:
  using CountProvider = std::function<int()>;
  using PageProvider = std::function<QWidget*(int pageIndex)>;
  using TapAction = std::function<void(int pageIndex)>;

  // An interval above 0 starts the repeating page timer, which runs until StopTimer.
  NewsScrollView(const QRect& frame, double animationDuration, QWidget* parent = nullptr);
  ~NewsScrollView() override;

  // Starts again at page 0 with the new pages.
  void configureTotalPagesCount(const CountProvider& count, const PageProvider& fetchContentViewAtIndex);
  void setTapActionBlock(const TapAction& tapAction) { tapAction_ = tapAction; }
  // Ends the page timer for good.
  void StopTimer();
  bool IsTimerActive() const { return animationTimer_.IsActive(); }

  int currentPageIndex() const { return currentPageIndex_; }
  int totalPageCount() const { return totalPageCount_; }
  platform::ScrollView* scrollView() const;
  // Previous, current and next page view, as placed.
  QList<QWidget*> contentViews() const;

  // The timer's step: slides one page on.
  void animationTimerDidFired();

  void DidScroll(platform::ScrollView* scrollView) override;
  void DidEndDecelerating(platform::ScrollView* scrollView) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void configContentViews();
  void setScrollViewContentDataSource();
  int getValidNextPageIndexWithPageIndex(int pageIndex) const;
  void contentViewTapAction();

  QPointer<platform::ScrollView> scrollView_;
  QPointer<QWidget> shelf_;  // holds page views that are out of sight
  int currentPageIndex_ = 0;
  int totalPageCount_ = 0;
  PageProvider contentViewAtIndex_;
  TapAction tapAction_;
  QList<QPointer<QWidget>> contentViews_;
  platform::Timer animationTimer_;
  bool laying_ = false;
};
