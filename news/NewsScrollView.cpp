/*
 * Keeps a window of three pages in a paging scroll view and recentres it after every page turn, so
 * the carousel wraps around endlessly. configureTotalPagesCount stores the count and the page
 * provider. configContentViews then fetches the previous, current and next views and sets the
 * offset to the middle page. DidScroll watches for the offset reaching either edge, steps
 * currentPageIndex_ with wraparound and rebuilds the window. The optional timer pushes the offset
 * one page to the right at each tick. Taps on the page views report the current page number to the
 * tap action.
 */
#include "news/NewsScrollView.h"

#include <QResizeEvent>

#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewTools.h"

namespace {

// Marks a page view that already carries the carousel's tap recognizer.
const char kTapInstalled[] = "NewsScrollViewTap";

}  // namespace

NewsScrollView::NewsScrollView(const QRect& frame, double animationDuration, QWidget* parent)
    : platform::View(frame, parent) {
  // The hidden shelf holds page views taken out of the scroll view, so they keep a parent and are
  // not deleted.
  shelf_ = new QWidget(this);
  shelf_->hide();
  scrollView_ = new platform::ScrollView(QRect(0, 0, frame.width(), frame.height()), this);
  // The content is three pages wide and the offset starts on the middle page, so there is always a
  // page to swipe to in either direction.
  scrollView_->SetContentSize(QSize(3 * frame.width(), frame.height()));
  scrollView_->SetPagingEnabled(true);
  scrollView_->SetShowsHorizontalScrollIndicator(false);
  scrollView_->SetShowsVerticalScrollIndicator(false);
  scrollView_->SetDelegate(this);
  scrollView_->SetContentOffset(QPoint(frame.width(), 0));
  if (animationDuration > 0) {
    // With an interval of 0 or less no timer runs, and pages move only by hand.
    animationTimer_ = platform::RunLoop::Every(animationDuration, platform::Guard(this), [this] { animationTimerDidFired(); });
  }
}

NewsScrollView::~NewsScrollView() { StopTimer(); }

platform::ScrollView* NewsScrollView::scrollView() const { return scrollView_; }

void NewsScrollView::StopTimer() { animationTimer_.Cancel(); }

QList<QWidget*> NewsScrollView::contentViews() const {
  QList<QWidget*> views;
  for (const QPointer<QWidget>& view : contentViews_) views.append(view.data());
  return views;
}

void NewsScrollView::configureTotalPagesCount(const CountProvider& count, const PageProvider& fetchContentViewAtIndex) {
  currentPageIndex_ = 0;
  // A missing count provider counts as zero pages. Then nothing is fetched, and the views already
  // placed stay where they are.
  totalPageCount_ = count ? count() : 0;
  contentViewAtIndex_ = fetchContentViewAtIndex;
  if (totalPageCount_ > 0) configContentViews();
}

// Wraps only one step past either end. With 5 pages, -1 becomes 4 and 5 becomes 0; any other value
// comes back unchanged. Callers only ever move by one.
int NewsScrollView::getValidNextPageIndexWithPageIndex(int pageIndex) const {
  if (pageIndex == -1) return totalPageCount_ - 1;
  if (pageIndex == totalPageCount_) return 0;
  return pageIndex;
}

void NewsScrollView::setScrollViewContentDataSource() {
  contentViews_.clear();
  if (!contentViewAtIndex_) return;
  // With one page all three slots ask for page 0. With two pages, previous and next are both the
  // other page.
  for (const int page : {getValidNextPageIndexWithPageIndex(currentPageIndex_ - 1), currentPageIndex_,
                         getValidNextPageIndexWithPageIndex(currentPageIndex_ + 1)}) {
    contentViews_.append(contentViewAtIndex_(page));
  }
}

void NewsScrollView::configContentViews() {
  // laying_ stops DidScroll, which fires when the offset is reset below, from turning the page
  // again in the middle of a rebuild.
  laying_ = true;
  // Out of sight, not deleted: the owner may hand the same views out again.
  for (QWidget* view : platform::Subviews(scrollView_->ContentView())) {
    view->hide();
    view->setParent(shelf_);
  }
  setScrollViewContentDataSource();
  const int width = scrollView_->width();
  for (int k = 0; k < contentViews_.size(); ++k) {
    QWidget* view = contentViews_[k];
    if (!view) continue;
    platform::SetUserInteractionEnabled(view, true);
    // The property marks views that already have a recognizer, so a view handed out again does not
    // get a second one.
    if (!view->property(kTapInstalled).toBool()) {
      view->setProperty(kTapInstalled, true);
      // The lambda holds the carousel through a QPointer, so a tap after the carousel is destroyed
      // does nothing.
      new platform::TapGestureRecognizer(view, [carousel = QPointer<NewsScrollView>(this)](platform::GestureRecognizer*) {
        if (carousel) carousel->contentViewTapAction();
      });
    }
    // Slot k sits at k page widths, which puts the current page (k = 1) at x = width.
    view->move(width * k, 0);
    platform::AddSubview(scrollView_, view);
  }
  scrollView_->SetContentOffset(QPoint(width, 0));
  laying_ = false;
}

void NewsScrollView::DidScroll(platform::ScrollView* scrollView) {
  const int width = scrollView->width();
  if (laying_ || width <= 0 || totalPageCount_ <= 0) return;
  const int x = scrollView->ContentOffset().x();
  // For a 320-wide view, x = 640 means the next page is fully shown. It becomes the current page,
  // and the rebuild puts the offset back at 320 without any visible jump. x = 0 does the same
  // towards the previous page.
  if (x >= 2 * width) {
    currentPageIndex_ = getValidNextPageIndexWithPageIndex(currentPageIndex_ + 1);
    configContentViews();
  } else if (x <= 0) {
    currentPageIndex_ = getValidNextPageIndexWithPageIndex(currentPageIndex_ - 1);
    configContentViews();
  }
}

void NewsScrollView::DidEndDecelerating(platform::ScrollView* scrollView) {
  // Animates the offset back to the middle page when a swipe comes to rest short of either edge.
  scrollView->SetContentOffset(QPoint(scrollView->width(), 0), true);
}

void NewsScrollView::animationTimerDidFired() {
  const QPoint offset = scrollView_->ContentOffset();
  // Starting from the middle page, moving one width to the right reaches x = 2·width, which
  // DidScroll turns into the next page.
  scrollView_->SetContentOffset(QPoint(offset.x() + scrollView_->width(), offset.y()), true);
}

void NewsScrollView::contentViewTapAction() {
  // Reports currentPageIndex_ rather than which view was tapped. Once the window is centred, the
  // visible page is the current one.
  if (tapAction_) tapAction_(currentPageIndex_);
}

// Only the scroll view and its content size follow the new size. Page views keep their old
// positions until the next rebuild.
void NewsScrollView::resizeEvent(QResizeEvent* event) {
  platform::View::resizeEvent(event);
  const QSize size = event->size();
  scrollView_->setGeometry(0, 0, size.width(), size.height());
  scrollView_->SetContentSize(QSize(3 * size.width(), size.height()));
}
