#include <gtest/gtest.h>

#include "news/CommentModel.h"
#include "news/CommentTableView.h"
#include "news/HeaderNewsCell.h"
#include "news/NewsCell.h"
#include "news/NewsCommentListView.h"
#include "news/NewsCommentViewController.h"
#include "news/NewsDetailView.h"
#include "news/NewsDetailViewController.h"
#include "news/NewsScrollView.h"
#include "news/NewsTableView.h"
#include "platform/core/Values.h"
#include "platform/services/RecordingSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewTools.h"
#include "platform/web/HtmlView.h"
#include "tests/news/NewsScreensTest.h"

namespace {

using platform::UserActions;
using testing_support::NewsScreensTest;
using testing_support::RunUntil;

// An empty subclass that gives these tests their own suite name over the shared fixture.
class NewsPageTest : public NewsScreensTest {};

TEST_F(NewsPageTest, CategoriesCarouselPagesAndTheCache) {
  NewsView* news = OpenNews();
  ASSERT_TRUE(news);
  EXPECT_EQ(Title(), "新闻资讯");
  NewsTableView* list = news->newsTableView();
  ASSERT_TRUE(list->isVisible());
  // The default first page holds 3 headlines for the carousel and 17 ordinary articles, with 2
  // pages in total.
  EXPECT_EQ(list->HeaderArray.size(), 3);
  EXPECT_EQ(list->data.size(), 17);
  EXPECT_EQ(news->TotalPage(), 2);
  EXPECT_EQ(list->MoreButton()->CurrentTitle(), "点击加载更多");
  auto* header = dynamic_cast<HeaderNewsCell*>(list->CellForRow(platform::IndexPath{0, 0}));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->NewView()->totalPageCount(), 3);
  testing_support::WriteScreenshot("news-home");

  // The footer asks for page 2; the last page ends the list.
  UserActions::Tap(list->MoreButton());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Requests("/api//article/list/1/2/20"), 1u);
  EXPECT_EQ(list->data.size(), 20);
  // Page 2 was the last of the 2 pages, so IsMore is set and the footer shows that loading is
  // done.
  EXPECT_TRUE(list->IsMore);
  EXPECT_EQ(list->MoreButton()->CurrentTitle(), "加载完成");

  // Another category, then back: the first comes from the cache with all its pages.
  UserActions::Tap(news->ShowButton());
  Settle();
  EXPECT_TRUE(news->ShowButton()->IsSelected());
  news->newsTitleTableView()->DidSelectRow(news->newsTitleTableView(), platform::IndexPath{0, 1});
  ASSERT_TRUE(Answered());
  EXPECT_FALSE(news->ShowButton()->IsSelected());
  EXPECT_EQ(Requests("/api//article/list/2/1/20"), 1u);
  EXPECT_EQ(list->HeaderArray.size(), 0);
  EXPECT_EQ(list->data.size(), 2);
  EXPECT_EQ(news->newsTitleTableView()->lastIndex(), 1);

  // Back on row 0, no progress HUD shows and no new request is made. The stored entry restores the
  // 20 articles from both pages, the 3 headlines and the finished state.
  news->didSelectRowAtIndexPath(0);
  Settle();
  EXPECT_TRUE(platform::ProgressHud::VisibleHuds().isEmpty());
  EXPECT_EQ(Requests("/api//article/list/1/1/20"), 1u);
  EXPECT_EQ(list->data.size(), 20);
  EXPECT_EQ(list->HeaderArray.size(), 3);
  EXPECT_TRUE(list->IsMore);
}

TEST_F(NewsPageTest, EmptyFirstPageIsAskedAgainAndCarouselTapsMapToHeadlines) {
  // Category 2 answers with no items and zero pages.
  StandIn().Override("/api//article/list/2/1/20",
                     platform::SimResponse::Json(QVariantMap{{"success", true}, {"data", QVariantMap{{"Items", QVariantList()}, {"TotalPageCount", 0}}}}));
  NewsView* news = OpenNews();
  ASSERT_TRUE(news);
  news->didSelectRowAtIndexPath(1);
  ASSERT_TRUE(Answered());
  // An empty answer hides the list and shows the no-data label in its place.
  EXPECT_FALSE(news->newsTableView()->isVisible());
  EXPECT_TRUE(news->ShowLabel()->isVisible());
  EXPECT_EQ(news->ShowLabel()->Text(), "暂无数据！");
  // Empty answers are not cached, so picking the same row again asks the server again.
  news->didSelectRowAtIndexPath(1);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Requests("/api//article/list/2/1/20"), 2u);  // nothing was cached

  // Three headlines are three pages: a page number past them opens nothing, page 2 the third.
  news->didSelectRowAtIndexPath(0);
  Settle();
  ASSERT_EQ(news->newsTableView()->HeaderArray.size(), 3);
  news->tableView(news->newsTableView(), 5);  // five or more of three: nothing opens
  Settle();
  EXPECT_FALSE(Top<NewsDetailViewController>());
  // Index 2 is within the three headlines, so it opens the article of the third one.
  news->tableView(news->newsTableView(), 2);
  Settle();
  auto article = Top<NewsDetailViewController>();
  ASSERT_TRUE(article);
  EXPECT_EQ(article->newsModel().Id, news->newsTableView()->HeaderArray[2].value<NewsModel>().Id);
}

// One headline shows as three carousel pages and two as four (first, second, first, second): a
// tap on any page opens the headline that page shows.
TEST_F(NewsPageTest, CarouselTapsOnRepeatedPagesOpenTheHeadlineShown) {
  // Builds a one-page reply with the given number of headlines, with ids from 700 up, plus one
  // ordinary article with id 799.
  const auto firstPage = [](int headlines) {
    QVariantList items;
    for (int i = 0; i < headlines; ++i)
      items.append(QVariantMap{{"Id", 700 + i}, {"Title", QStringLiteral("头条%1").arg(i)}, {"IsHeadline", 1}});
    items.append(QVariantMap{{"Id", 799}, {"Title", QStringLiteral("普通")}, {"IsHeadline", 0}});
    return platform::SimResponse::Json(QVariantMap{{"success", true}, {"data", QVariantMap{{"Items", items}, {"TotalPageCount", 1}}}});
  };
  StandIn().Override("/api//article/list/2/1/20", firstPage(1));
  StandIn().Override("/api//article/list/3/1/20", firstPage(2));
  NewsView* news = OpenNews();
  ASSERT_TRUE(news);
  struct Case {
    int category;  // row of the panel: 1 has one headline, 2 has two
    int page;
    int opened;
  };
  // Padding repeats headlines. With one headline every page opens 700; with two, the four pages
  // open 700, 701, 700, 701.
  const Case cases[] = {{1, 0, 700}, {1, 1, 700}, {1, 2, 700}, {2, 0, 700}, {2, 1, 701}, {2, 2, 700}, {2, 3, 701}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "category row " << c.category << ", page " << c.page);
    // Every load starts the carousel again at page 0; it turns a page every ten seconds.
    news->didSelectRowAtIndexPath(c.category);
    ASSERT_TRUE(Answered());
    auto* header = dynamic_cast<HeaderNewsCell*>(news->newsTableView()->CellForRow(platform::IndexPath{0, 0}));
    ASSERT_TRUE(header);
    ASSERT_EQ(header->NewView()->totalPageCount(), c.category == 1 ? 3 : 4);
    // Waits, under the default time limit, for the carousel to reach the wanted page on its own.
    ASSERT_TRUE(RunUntil([&] { return header->NewView()->currentPageIndex() == c.page; }));
    UserActions::Tap(header->NewView()->scrollView());
    Settle();
    auto article = Top<NewsDetailViewController>();
    ASSERT_TRUE(article);
    EXPECT_EQ(article->newsModel().Id, c.opened);
    // Lets the article's own request be answered and clears any alert it raised before going back,
    // so the next case starts on the news list.
    Answered();
    DismissAlerts();
    Main().Back();
    Settle();
  }
}

// A number tapped in an article goes the way of the app's call buttons.
TEST_F(NewsPageTest, ATelephoneLinkInAnArticleTheDeviceCannotCallShowsTheNumber) {
  // A recording system that reports the device cannot call replaces the system layer for this
  // test.
  platform::RecordingSystem::InstallNew().SetCanCall(false);
  NewsView* news = OpenNews();
  ASSERT_TRUE(news);
  news->tabelView(news->newsTableView(), platform::IndexPath{0, 0});
  Settle();
  auto article = Top<NewsDetailViewController>();
  ASSERT_TRUE(article);
  NewsDetailView* detail = article->FNewsDetailView();
  // The web view's navigation callback must refuse the tel link by returning false and show the
  // number in an alert instead of navigating.
  EXPECT_FALSE(detail->webView(detail->webView(), QUrl(QStringLiteral("tel:0990-12345678")), platform::WebNavigationType::LinkClicked));
  Settle();
  EXPECT_EQ(AlertMessages(), QStringList{QStringLiteral("当前设备不能拨打电话，请用手机拨打0990-12345678")});
}

TEST_F(NewsPageTest, ArticleCommentAndComments) {
  NewsView* news = OpenNews();
  ASSERT_TRUE(news);
  // The first article row: a filler issue that allows comments.
  news->tabelView(news->newsTableView(), platform::IndexPath{0, 0});
  Settle();
  auto article = Top<NewsDetailViewController>();
  ASSERT_TRUE(article);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Title(), "新闻详情");
  NewsDetailView* detail = article->FNewsDetailView();
  ASSERT_TRUE(detail->NewsDetailModel());
  RunUntil([&] { return detail->webView()->isVisible(); });
  EXPECT_TRUE(detail->isLoadingFinished());
  // The source line is the creation time, two spaces, then the category name.
  EXPECT_EQ(detail->NewsSource()->Text(), detail->NewsDetailModel()->CreateOn + "  交管动态");
  ASSERT_TRUE(detail->CommentView());
  EXPECT_EQ(detail->CommentButton()->CurrentTitle(), "0");
  testing_support::WriteScreenshot("news-article");

  // Logged out, the field and the count button show the login prompt.
  UserActions::Tap(detail->CommentField());
  // Logged out, the field must not take focus. CloseView dismisses the prompt before the next tap.
  EXPECT_EQ(Main().FcurrentTBoxType, 2);
  EXPECT_FALSE(detail->CommentField()->IsFirstResponder());
  Main().CloseView();
  UserActions::Tap(detail->CommentButton());
  EXPECT_EQ(Main().FcurrentTBoxType, 2);
  Main().CloseView();

  ASSERT_TRUE(LogIn());
  UserActions::Tap(detail->CommentField());
  Settle();
  ASSERT_TRUE(detail->TextView()->IsFirstResponder());
  EXPECT_TRUE(detail->NewsCommentView()->isVisible());
  // The open comment panel dims the article with half-transparent black.
  EXPECT_EQ(platform::BackgroundColor(detail), QColor(0, 0, 0, 128));
  UserActions::Tap(detail->SendComment());
  // Sending with an empty text shows the hint instead of posting.
  EXPECT_TRUE(detail->HintLabel()->isVisible());
  // The text holds characters that are special in URL-encoded forms, so the posted content must
  // come back unchanged in the list.
  const QString typed = QStringLiteral("好&=+%#评论");
  detail->TextView()->SetText(typed);
  UserActions::Tap(detail->SendComment());
  ASSERT_TRUE(RunUntil([] { return !AlertMessages().isEmpty(); }));
  EXPECT_EQ(AlertMessages(), QStringList({"评论成功"}));
  EXPECT_TRUE(detail->TextView()->Text().isEmpty());
  LastAlert()->DismissWithClickedButtonIndex(0, false);
  EXPECT_EQ(detail->CommentButton()->CurrentTitle(), "1") << "the posted comment counts";

  // The count button opens the comments, the new one first; "原文" returns.
  const int articleId = detail->NewsDetailModel()->Id;
  UserActions::Tap(detail->CommentButton());
  Settle();
  auto comments = Top<NewsCommentViewController>();
  ASSERT_TRUE(comments);
  // The comment list loads asynchronously, so the test waits until it holds at least one comment.
  ASSERT_TRUE(RunUntil([&] { return comments->CommentListView() && !comments->CommentListView()->CommentListArray().isEmpty(); }));
  Settle();
  EXPECT_EQ(Title(), "评论详情");
  NewsCommentListView* list = comments->CommentListView();
  EXPECT_EQ(list->CommentListArray().first().Content, typed);
  EXPECT_EQ(list->CommentListArray().first().ArticleId, articleId);
  EXPECT_EQ(list->CommentListArray().first().Author, "138****8000");
  EXPECT_TRUE(list->commentTableView()->isVisible());
  EXPECT_EQ(list->TotalCommentCount()->Text(), "1评论") << "the header counts what the list shows";
  testing_support::WriteScreenshot("news-comments");

  // A comment refused by the office counts nowhere; one posted here counts here and on the article.
  const QString post = QStringLiteral("/api//article/%1/comment").arg(articleId);
  // A failed reply on the comment path makes the next post be refused with a message.
  StandIn().Override(post, platform::SimResponse::Json(QVariantMap{{"success", false}, {"data", platform::Null()}, {"message", "评论失败"}}));
  list->TextView()->SetText(QStringLiteral("被拒绝的评论"));
  list->SendCommentAction();
  ASSERT_TRUE(RunUntil([] { return !AlertMessages().isEmpty(); }));
  LastAlert()->DismissWithClickedButtonIndex(0, false);
  EXPECT_EQ(list->TotalCommentCount()->Text(), "1评论");
  StandIn().ClearOverride(post);
  // Counting posts beforehand lets the wait below see the new request, and then wait for no
  // connection to be in flight.
  const size_t posts = StandIn().RequestsTo(post).size();
  list->TextView()->SetText(QStringLiteral("第二条评论"));
  list->SendCommentAction();
  ASSERT_TRUE(RunUntil([&] { return StandIn().RequestsTo(post).size() > posts && platform::UrlConnection::InFlightCount() == 0; }));
  Settle();
  EXPECT_EQ(list->TotalCommentCount()->Text(), "2评论");
  // The header's button goes back to the same article controller, whose count now includes both
  // accepted posts.
  UserActions::Tap(list->CommentButton());
  Settle();
  EXPECT_EQ(Top<NewsDetailViewController>(), article);
  EXPECT_EQ(detail->CommentButton()->CurrentTitle(), "2");
}

}  // namespace
