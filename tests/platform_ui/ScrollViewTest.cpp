#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "tests/support/TestSupport.h"

using namespace platform;
using testing_support::VirtualClock;

namespace {

class RecordingScrollDelegate : public ScrollViewDelegate {
 public:
  void DidScroll(ScrollView*) override { ++scrolls; }
  void WillBeginDragging(ScrollView*) override { events.push_back("willBeginDragging"); }
  void DidEndDragging(ScrollView* view, bool willDecelerate) override {
    events.push_back(willDecelerate ? "endDragging:decelerate" : "endDragging:stop");
    offsetAtDragEnd = view->ContentOffset();
  }
  void DidEndDecelerating(ScrollView* view) override {
    events.push_back("endDecelerating");
    page = view->CurrentPage();
  }
  void DidEndScrollingAnimation(ScrollView*) override { events.push_back("endScrollingAnimation"); }
  QWidget* ViewForZooming(ScrollView*) override { return zoomView; }
  void DidZoom(ScrollView*) override { ++zooms; }

  int scrolls = 0;
  int zooms = 0;
  int page = -1;
  QPoint offsetAtDragEnd;
  QWidget* zoomView = nullptr;
  std::vector<std::string> events;
};

TEST(ScrollViewTest, PagingViewLandsOnPageTwoAfterTheFingerLeaves) {
  ScrollView scroll(QRect(0, 0, 320, 480));
  RecordingScrollDelegate delegate;
  scroll.SetDelegate(&delegate);
  scroll.SetPagingEnabled(true);
  scroll.SetContentSize(QSize(320 * 3, 480));
  for (int i = 0; i < 3; ++i) AddSubview(&scroll, new ImageView(QRect(320 * i, 0, 320, 480)));
  scroll.SetContentOffset(QPoint(320, 0));

  // A slow drag 60 % of the way to the next page.
  UserActions::Drag(&scroll, QPoint(250, 200), QPoint(58, 200), 24, 40);

  EXPECT_EQ(delegate.offsetAtDragEnd, QPoint(512, 0));
  EXPECT_EQ(delegate.events, (std::vector<std::string>{"willBeginDragging", "endDragging:decelerate"}));
  EXPECT_TRUE(scroll.IsDecelerating());
  VirtualClock().Advance(0.3);
  EXPECT_EQ(scroll.ContentOffset(), QPoint(640, 0));
  EXPECT_EQ(delegate.events.back(), "endDecelerating");
  EXPECT_EQ(delegate.page, 2);
  EXPECT_FALSE(scroll.IsDecelerating());
}

TEST(ScrollViewTest, ShortSlowDragReturnsToItsPage) {
  ScrollView scroll(QRect(0, 0, 320, 480));
  RecordingScrollDelegate delegate;
  scroll.SetDelegate(&delegate);
  scroll.SetPagingEnabled(true);
  scroll.SetContentSize(QSize(320 * 3, 480));

  UserActions::Drag(&scroll, QPoint(200, 200), QPoint(100, 200), 10, 50);
  VirtualClock().Advance(0.3);

  EXPECT_EQ(scroll.ContentOffset(), QPoint(0, 0));
  EXPECT_EQ(delegate.page, 0);
}

TEST(ScrollViewTest, DragPastTheEndIsReportedThenBouncesBack) {
  ScrollView scroll(QRect(0, 0, 320, 400));
  RecordingScrollDelegate delegate;
  scroll.SetDelegate(&delegate);
  scroll.SetContentSize(QSize(320, 600));
  scroll.SetContentOffset(QPoint(0, 200));

  UserActions::Drag(&scroll, QPoint(160, 300), QPoint(160, 259), 10, 50);

  // The view's height minus (content height minus offset) is how far past the end it went.
  EXPECT_EQ(scroll.height() - (600 - delegate.offsetAtDragEnd.y()), 41);
  EXPECT_EQ(delegate.events.back(), "endDragging:decelerate");
  VirtualClock().Advance(0.3);
  EXPECT_EQ(scroll.ContentOffset(), QPoint(0, 200));
  EXPECT_EQ(delegate.events.back(), "endDecelerating");
}

TEST(ScrollViewTest, ContentOffsetAnimatedOrNot) {
  ScrollView scroll(QRect(0, 0, 320, 400));
  RecordingScrollDelegate delegate;
  scroll.SetDelegate(&delegate);
  scroll.SetContentSize(QSize(320, 1000));

  scroll.SetContentOffset(QPoint(0, 100));
  EXPECT_EQ(scroll.ContentOffset(), QPoint(0, 100));
  EXPECT_TRUE(delegate.events.empty());

  scroll.SetContentOffset(QPoint(0, 500), true);
  EXPECT_EQ(scroll.ContentOffset(), QPoint(0, 100));
  VirtualClock().Advance(0.15);
  EXPECT_GT(scroll.ContentOffset().y(), 100);
  EXPECT_LT(scroll.ContentOffset().y(), 500);
  VirtualClock().Advance(0.15);
  EXPECT_EQ(scroll.ContentOffset(), QPoint(0, 500));
  EXPECT_EQ(delegate.events, (std::vector<std::string>{"endScrollingAnimation"}));
  EXPECT_GT(delegate.scrolls, 2);
}

TEST(ScrollViewTest, ZoomStaysBetweenMinimumAndMaximum) {
  ScrollView scroll(QRect(0, 0, 320, 480));
  RecordingScrollDelegate delegate;
  auto* photo = new ImageView(QRect(0, 0, 3000, 2000));
  AddSubview(&scroll, photo);
  delegate.zoomView = photo;
  scroll.SetDelegate(&delegate);
  scroll.SetContentSize(QSize(3000, 2000));
  const double fit = 320.0 / 3000;
  scroll.SetMinimumZoomScale(fit);
  scroll.SetMaximumZoomScale(2);

  scroll.SetZoomScale(fit);
  EXPECT_DOUBLE_EQ(scroll.ZoomScale(), fit);
  EXPECT_EQ(photo->size(), QSize(320, 213));
  EXPECT_EQ(scroll.ContentSize(), QSize(320, 213));

  scroll.SetZoomScale(5);
  EXPECT_DOUBLE_EQ(scroll.ZoomScale(), 2);
  EXPECT_EQ(photo->size(), QSize(6000, 4000));
  scroll.SetZoomScale(0.01);
  EXPECT_DOUBLE_EQ(scroll.ZoomScale(), fit);
  EXPECT_EQ(delegate.zooms, 3);
}

// A view of buttons (a month calendar, say): with the opt-in a drag that starts on a button moves
// the view and the button does not click; a tap still clicks; without it the button keeps the drag.
TEST(ScrollViewTest, ADragFromAButtonScrollsOnlyWhereButtonTouchesAreCancelled) {
  for (const bool cancels : {true, false}) {
    SCOPED_TRACE(cancels ? "cancels" : "keeps");
    ScrollView scroll(QRect(0, 0, 320, 300));
    scroll.SetContentSize(QSize(320, 900));
    scroll.SetCancelsButtonTouches(cancels);
    auto* holder = new View(QRect(0, 100, 320, 100));
    AddSubview(&scroll, holder);
    auto* button = new Button(QRect(10, 10, 100, 60), holder);
    int clicks = 0;
    button->AddAction([&clicks] { ++clicks; });

    UserActions::Drag(&scroll, QPoint(50, 140), QPoint(50, 20), 12, 16);
    EXPECT_EQ(scroll.ContentOffset().y() >= 100, cancels) << scroll.ContentOffset().y();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isDown());
    VirtualClock().Advance(1);

    UserActions::Tap(&scroll, button->mapTo(&scroll, button->rect().center()));
    EXPECT_EQ(clicks, 1);
  }
}

TEST(PageControlTest, TapsMoveOnePageAndReport) {
  PageControl dots(QRect(0, 0, 150, 20));
  dots.SetNumberOfPages(10);
  int changes = 0;
  dots.SetValueChangedAction([&] { ++changes; });

  UserActions::Tap(&dots, QPoint(140, 10));
  UserActions::Tap(&dots, QPoint(140, 10));
  UserActions::Tap(&dots, QPoint(10, 10));
  EXPECT_EQ(dots.CurrentPage(), 1);
  EXPECT_EQ(changes, 3);

  dots.SetCurrentPage(42);
  EXPECT_EQ(dots.CurrentPage(), 9);
  dots.SetNumberOfPages(1);
  dots.SetHidesForSinglePage(true);
  EXPECT_TRUE(dots.isHidden());
}

}  // namespace
