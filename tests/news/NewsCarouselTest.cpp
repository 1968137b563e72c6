/*
 * Drives the news carousel through HeaderNewsCell, PersonalNewsCell and a bare NewsScrollView
 * under a virtual clock, so pages turn only when a test advances time. Each cell takes a list,
 * pads short lists and shows its pages through NewView. Taps on the scroll view go to whichever
 * select delegate is set when the tap happens. RecordingSelect stands in for both delegate kinds
 * and only records the indexes it is given.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QVariantMap>
#include <memory>

#include "news/HeaderNewsCell.h"
#include "news/NewsModel.h"
#include "news/NewsScrollView.h"
#include "news/PersonalNewsCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::VirtualClock;

class RecordingSelect : public HeaderNewsSelectDelegate, public PersonalNewsSelectDelegate {
 public:
  void SelectHeaderNewIndex(int index) override { taps.append(index); }
  // Page indexes in the order the taps reported them; the tests compare this against expected
  // lists.
  QList<int> taps;
};

// Builds count headlines whose ids and titles are numbered 1 to count, each wrapped in a QVariant
// the way the cells' load call takes them.
QVariantList Headlines(int count) {
  QVariantList list;
  for (int i = 0; i < count; ++i) {
    NewsModel news;
    news.Id = i + 1;
    news.Title = QStringLiteral("头条%1").arg(i + 1);
    list.append(QVariant::fromValue(news));
  }
  return list;
}

// The title shown on the page in view.
QString ShownTitle(const NewsCarouselCell& cell) {
  // contentViews holds the previous, current and next page. The standalone test shows {2, 0, 1} at
  // page 0, so index 1 is the page in view. value() returns null if fewer views are held.
  QWidget* current = cell.NewView()->contentViews().value(1);
  auto* caption = current ? testing_support::FindView<platform::Label>(current) : nullptr;
  return caption ? caption->Text() : QString();
}

class NewsCarouselTest : public ::testing::Test {
 protected:
  // Each test gets a fresh cell, so page position and timers never carry over from one test to the
  // next.
  void SetUp() override {
    cell = std::make_unique<HeaderNewsCell>("MyHeader");
    cell->resize(320, 183);
    cell->setSelectDelegate(&select);
  }
  void Advance(double seconds) { VirtualClock().Advance(seconds); }

  RecordingSelect select;
  std::unique_ptr<HeaderNewsCell> cell;
};

TEST_F(NewsCarouselTest, PagesAdvanceEveryTenSecondsAndWrap) {
  cell->loadScrollViewWithArray(Headlines(3));
  EXPECT_TRUE(cell->placeHolderImageView()->isHidden());
  EXPECT_EQ(ShownTitle(*cell), "头条1");
  // 9.9 seconds is just short of the ten-second turn, and 0.6 more passes it.
  Advance(9.9);
  EXPECT_EQ(cell->NewView()->currentPageIndex(), 0);
  Advance(0.6);
  EXPECT_EQ(cell->NewView()->currentPageIndex(), 1);
  EXPECT_EQ(ShownTitle(*cell), "头条2");
  // Twenty more seconds make two turns: page 1 goes to 2, then 2 wraps to 0.
  Advance(20);
  EXPECT_EQ(cell->NewView()->currentPageIndex(), 0);  // 2 -> 0
  EXPECT_EQ(ShownTitle(*cell), "头条1");
  // After wrapping, the scroll view rests at offset 304, with the current page in the middle of
  // the three held views.
  EXPECT_EQ(cell->NewView()->scrollView()->ContentOffset(), QPoint(304, 0));
}

TEST_F(NewsCarouselTest, OneAndTwoEntriesArePadded) {
  // A single headline is shown as three pages so the carousel has a distinct previous and next
  // view. Two headlines become four pages, and five stay five.
  cell->loadScrollViewWithArray(Headlines(1));
  EXPECT_EQ(cell->NewView()->totalPageCount(), 3);
  EXPECT_EQ(cell->Pages().size(), 3);
  cell->loadScrollViewWithArray(Headlines(2));
  ASSERT_EQ(cell->Pages().size(), 4);
  QStringList order;
  for (const QVariant& page : cell->Pages()) order << page.value<NewsModel>().Title;
  // Two entries are repeated once, in order, rather than padded with copies of the first.
  EXPECT_EQ(order, QStringList({"头条1", "头条2", "头条1", "头条2"}));
  cell->loadScrollViewWithArray(Headlines(5));
  EXPECT_EQ(cell->NewView()->totalPageCount(), 5);
}

TEST_F(NewsCarouselTest, SwipesWrapBothWays) {
  cell->loadScrollViewWithArray(Headlines(4));
  cell->show();
  platform::ScrollView* scroll = cell->NewView()->scrollView();
  // A finger moving right from page 0 shows the last page.
  platform::UserActions::Drag(scroll, QPoint(60, 80), QPoint(240, 80));
  testing_support::RunUntil([&] { return !scroll->IsDecelerating(); }, 5);
  EXPECT_EQ(cell->NewView()->currentPageIndex(), 3);
  EXPECT_EQ(ShownTitle(*cell), "头条4");
  // The reverse drag moves on from the last page and wraps back to page 0.
  platform::UserActions::Drag(scroll, QPoint(240, 80), QPoint(60, 80));
  testing_support::RunUntil([&] { return !scroll->IsDecelerating(); }, 5);
  EXPECT_EQ(cell->NewView()->currentPageIndex(), 0);
}

TEST_F(NewsCarouselTest, TapsReportThePageShownToTheCurrentDelegate) {
  cell->loadScrollViewWithArray(Headlines(2));
  cell->show();
  // Two headlines padded to four pages: 30.5 seconds is three turns, landing on page 3, the second
  // copy of the second headline. The tap reports the page index 3, not the headline index.
  Advance(30.5);  // pages 0 -> 3
  platform::UserActions::Tap(cell->NewView()->scrollView());
  EXPECT_EQ(select.taps, QList<int>({3}));

  // The delegate is read at tap time. After the swap only the new recorder gets the tap, and the
  // old one keeps its single entry.
  RecordingSelect later;
  cell->setSelectDelegate(&later);
  platform::UserActions::Tap(cell->NewView()->scrollView());
  EXPECT_EQ(later.taps, QList<int>({3}));
  EXPECT_EQ(select.taps.size(), 1);
}

TEST_F(NewsCarouselTest, EmptyListKeepsThePlaceholderAndTimerStopsWithTheCell) {
  // An empty list leaves the placeholder showing while the page timer keeps running.
  cell->loadScrollViewWithArray({});
  EXPECT_FALSE(cell->placeHolderImageView()->isHidden());
  EXPECT_EQ(cell->placeHolderImageView()->ImageName(), "lmagePlaceholder@2x.png");
  EXPECT_TRUE(cell->NewView()->IsTimerActive());
  Advance(25);  // ticks without pages change nothing
  EXPECT_EQ(cell->NewView()->currentPageIndex(), 0);

  // The cell takes its carousel and the carousel's page timer with it.
  cell->loadScrollViewWithArray(Headlines(3));
  QPointer<NewsScrollView> carousel = cell->NewView();
  ASSERT_TRUE(carousel->IsTimerActive());
  // Destroying the cell must delete the carousel, so the QPointer goes null, and leave nothing
  // pending on the virtual clock. The final Advance must then fire nothing.
  cell.reset();
  EXPECT_TRUE(carousel.isNull());
  EXPECT_EQ(VirtualClock().PendingCount(), 0);
  Advance(30);
}

TEST_F(NewsCarouselTest, StandaloneCarouselWithoutTapActionOrTimer) {
  // Built directly with 0 as the last argument, the carousel starts no timer. Its pages come from
  // the two callbacks passed to configureTotalPagesCount: one gives the count, the other a view
  // for each index.
  NewsScrollView carousel(QRect(0, 0, 200, 100), 0);
  EXPECT_FALSE(carousel.IsTimerActive());
  QList<platform::View*> pages;
  for (int i = 0; i < 3; ++i) pages.append(new platform::View(QRect(0, 0, 200, 100)));
  carousel.configureTotalPagesCount([] { return 3; }, [&](int i) -> QWidget* { return pages[i]; });
  EXPECT_EQ(carousel.contentViews(), QList<QWidget*>({pages[2], pages[0], pages[1]}));
  carousel.show();
  platform::UserActions::Tap(carousel.scrollView());  // nothing set: nothing happens
  // Firing the timer by hand animates one page forward, and the held views rotate to previous 0,
  // current 1, next 2.
  carousel.animationTimerDidFired();
  testing_support::RunUntil([&] { return carousel.currentPageIndex() == 1; }, 2);
  EXPECT_EQ(carousel.contentViews(), QList<QWidget*>({pages[0], pages[1], pages[2]}));
}

TEST(PersonalNewsCellTest, PicturesWithCaptions) {
  RecordingSelect select;
  // 320 is passed both to the constructor and to resize, and the carousel must fill the whole 320
  // by 215.
  PersonalNewsCell cell("Personal", 320);
  cell.resize(320, 215);
  cell.setSelectDelegate(&select);
  EXPECT_EQ(cell.NewView()->geometry(), QRect(0, 0, 320, 215));
  // Personal pages take a map with image and title keys rather than NewsModel values.
  cell.loadScrollViewWithArray({QVariantMap{{"image", "tabbar_home@2x.png"}, {"title", "网上车管所"}}});
  QWidget* page = cell.NewView()->contentViews().value(1);
  ASSERT_TRUE(page);
  auto* picture = testing_support::FindView<platform::ImageView>(page);
  auto* caption = testing_support::FindView<platform::Label>(page);
  ASSERT_TRUE(picture && caption);
  // The picture takes the top 185 pixels and the caption the remaining 30.
  EXPECT_EQ(picture->geometry(), QRect(0, 0, 320, 185));
  EXPECT_EQ(picture->ImageName(), "tabbar_home@2x.png");
  EXPECT_EQ(caption->geometry(), QRect(0, 185, 320, 30));
  EXPECT_EQ(caption->Text(), "网上车管所");
  EXPECT_EQ(caption->TextColor(), QColor(131, 138, 145));
  cell.show();
  // A tap anywhere on the only page reports index 0.
  platform::UserActions::Tap(cell.NewView()->scrollView(), QPoint(100, 50));
  EXPECT_EQ(select.taps, QList<int>({0}));
}

}  // namespace
