#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>

#include "news/CommentTableView.h"
#include "news/NewsCommentListView.h"
#include "news/NewsCommentViewController.h"
#include "news/NewsDetailView.h"
#include "news/NewsDetailViewController.h"
#include "platform/core/Values.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/web/HtmlView.h"
#include "shell/PromptDialogView.h"
#include "shell/ScreenDirectory.h"
#include "tests/news/NewsScreensTest.h"
#include "tests/support/WindowTaps.h"

namespace {

using platform::SimResponse;
using platform::UserActions;
using testing_support::RunUntil;
using testing_support::TapInWindow;

QString ArticlePath(int id) { return QStringLiteral("/api//article/%1").arg(id); }
QString CommentsPath(int id, int page) { return QStringLiteral("/api//article/%1/Comment/%2/20").arg(id).arg(page); }

// Wraps the article fields in an envelope whose "success" is the integer 1, as the article page
// reads it.
SimResponse Article(const QVariantMap& data) { return SimResponse::Json(QVariantMap{{"success", 1}, {"data", data}}); }

// A page of `count` comments numbered from `first`.
SimResponse Comments(int first, int count, int totalPages) {
  QVariantList items;
  for (int i = first; i < first + count; ++i)
    items.append(QVariantMap{{"Id", i}, {"ArticleId", 801}, {"Author", QStringLiteral("读者%1").arg(i)},
                             {"Content", QStringLiteral("评论%1").arg(i)}, {"CreateOn", "2026-12-01 08:00"}});
  return SimResponse::Json(QVariantMap{{"success", true}, {"data", QVariantMap{{"Items", items}, {"TotalPageCount", totalPages}}}});
}

class ArticlePagesTest : public testing_support::NewsScreensTest {
 protected:
  // The article page of an article known only by its id, as the news list opens it.
  NewsDetailView* OpenArticle(int id) {
    NewsModel news;
    news.Id = id;
    Main().PushViewController(ScreenDirectory::Shared().Make(QStringLiteral("NewsDetailViewController"), QVariant::fromValue(news)));
    Settle();
    auto page = Top<NewsDetailViewController>();
    // Returns null when the pushed screen is not a NewsDetailViewController on top, and each
    // caller's ASSERT_TRUE turns that into a failure.
    if (!page) return nullptr;
    Answered();
    return page->FNewsDetailView();
  }
  // The comments page of an article record, as the article page opens it.
  NewsCommentListView* OpenComments(const NewsModel& news) {
    // The controller is built from its xib name and given the record before the push, so the
    // record is already in place when the page first asks for comments.
    auto page = std::make_shared<NewsCommentViewController>(AppDelegate::GetxibFileNameWithName(QStringLiteral("NewsCommentViewController")));
    page->setNewsModel(news);
    Main().PushViewController(page);
    Settle();
    // Waits until no connection is in flight, so the first comments page has been answered; the
    // second Settle then lets the list redraw.
    RunUntil([] { return platform::UrlConnection::InFlightCount() == 0; });
    Settle();
    return page->CommentListView();
  }
  // A record with a fixed title, which the comments header test expects to see as the page title.
  static NewsModel Record(int id, int commentCount) {
    NewsModel news;
    news.Id = id;
    news.Title = QStringLiteral("测试文章");
    news.CommentCount = commentCount;
    return news;
  }
};

TEST_F(ArticlePagesTest, TheHeaderCountAndBarFollowTheArticle) {
  struct Case {
    int id;
    int commentCount;
    int enableComment;
    const char* createOn;
    const char* source;
    QString sourceLine;
    const char* button;  // nullptr: no comment bar
  };
  // The count is capped at 999: 998 shows "998", and both 999 and 1500 show "999". The source line
  // joins the date and the source with two spaces and drops whichever part is empty. An
  // EnableComment of 0 builds no comment bar at all.
  const Case cases[] = {
      {801, 998, 1, "2026-12-01", "Veskor 交警", QStringLiteral("2026-12-01  Veskor 交警"), "998"},
      {802, 999, 1, "", "Veskor 交警", QStringLiteral("Veskor 交警"), "999"},
      {803, 1500, 1, "2026-12-01", "", QStringLiteral("2026-12-01"), "999"},
      {804, 12, 0, "", "", QString(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Each case overrides its own article path, so earlier cases' replies never answer a later
    // one.
    StandIn().Override(ArticlePath(c.id), Article({{"Id", c.id}, {"Title", "标题"}, {"CreateOn", c.createOn}, {"Source", c.source},
                                                   {"CommentCount", c.commentCount}, {"EnableComment", c.enableComment},
                                                   {"Content", "<html><head></head><body><p>正文</p></body></html>"}}));
    NewsDetailView* detail = OpenArticle(c.id);
    ASSERT_TRUE(detail);
    ASSERT_TRUE(detail->NewsDetailModel());
    EXPECT_EQ(detail->Title()->Text(), QStringLiteral("标题"));
    EXPECT_EQ(detail->NewsSource()->Text(), c.sourceLine);
    // Height the web view gets when nothing sits below it; when the bar is shown the web view is
    // 40 shorter.
    const int fullHeight = detail->height() - detail->webView()->y() - 64;
    if (c.button) {
      ASSERT_TRUE(detail->CommentButton());
      EXPECT_EQ(detail->CommentButton()->CurrentTitle(), QString::fromUtf8(c.button));
      EXPECT_EQ(detail->webView()->height(), fullHeight - 40);
    } else {
      EXPECT_EQ(detail->CommentView(), nullptr);
      EXPECT_EQ(detail->CommentButton(), nullptr);
      EXPECT_EQ(detail->webView()->height(), fullHeight);
    }
    // Going back lets the next case open a new article page instead of reusing this one.
    Main().Back();
    Settle();
  }
}

TEST_F(ArticlePagesTest, AFailedArticleShowsTheErrorsDomainAndARefusalShowsNothing) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    QStringList alerts;
  };
  // The three failures all alert "系统出错", while a reply with success 0 is refused silently, with no
  // alert.
  const Case cases[] = {
      {"no network", [] { platform::Reachability::SetOverride(-1); }, {"系统出错"}},
      {"a dropped connection", [this] { StandIn().Override(ArticlePath(811), SimResponse::Dropped()); }, {"系统出错"}},
      {"an answer that is not JSON", [this] { StandIn().Override(ArticlePath(811), SimResponse::Text("<html>busy</html>")); },
       {"系统出错"}},
      {"success 0", [this] { StandIn().Override(ArticlePath(811), SimResponse::Json(QVariantMap{{"success", 0}, {"data", QVariantMap{{"Id", 811}}}})); },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    NewsDetailView* detail = OpenArticle(811);
    ASSERT_TRUE(detail);
    // No progress indicator may stay up after the failure.
    EXPECT_TRUE(platform::ProgressHud::VisibleHuds().isEmpty());
    EXPECT_EQ(AlertMessages(), c.alerts);
    for (platform::AlertView* alert : platform::AlertView::VisibleAlerts()) EXPECT_EQ(alert->Title(), QStringLiteral("提示"));
    // The page stays empty.
    EXPECT_FALSE(detail->NewsDetailModel());
    EXPECT_TRUE(detail->NewsSource()->Text().isEmpty());
    EXPECT_FALSE(detail->LineImageView()->isVisible());
    EXPECT_EQ(detail->CommentView(), nullptr);
    DismissAlerts();
    // Resets the reachability override and the server overrides so the next case starts from the
    // same state.
    platform::Reachability::SetOverride(2);
    StandIn().ClearOverrides();
    Main().Back();
    Settle();
  }
}

TEST_F(ArticlePagesTest, AFailedCommentPostKeepsTheTypedText) {
  StandIn().Override(ArticlePath(821), Article({{"Id", 821}, {"Title", "可评论"}, {"EnableComment", 1}, {"Content", "<p>正文</p>"}}));
  NewsDetailView* detail = OpenArticle(821);
  ASSERT_TRUE(detail && detail->CommentField());
  // Logging in after the page is open lets the send go to the server instead of to the login
  // prompt.
  ASSERT_TRUE(LogIn());
  StandIn().Override(QStringLiteral("/api//article/821/comment"), SimResponse::Dropped());
  detail->TextView()->SetText(QStringLiteral("没有发出去的评论"));
  UserActions::Tap(detail->SendComment());
  // Waits for the failure alert, since the send answers only after the dropped connection comes
  // back.
  ASSERT_TRUE(RunUntil([] { return !AlertMessages().isEmpty(); }));
  EXPECT_EQ(AlertMessages(), QStringList{"系统出错"});
  // The typed text stays in the box, so the user can send it again.
  EXPECT_EQ(detail->TextView()->Text(), QStringLiteral("没有发出去的评论"));
}

// The back arrow stays within reach while a comment is being written; leaving puts the panel
// and the keyboard away with the page.
TEST_F(ArticlePagesTest, LeavingWhileWritingACommentPutsThePanelAway) {
  StandIn().Override(ArticlePath(821), Article({{"Id", 821}, {"Title", "可评论"}, {"EnableComment", 1}, {"Content", "<p>正文</p>"}}));
  ASSERT_TRUE(LogIn());
  NewsDetailView* detail = OpenArticle(821);
  ASSERT_TRUE(detail && detail->CommentField());
  // Tapping the comment field opens the panel and gives the keys to its text view; the keyboard
  // shows with it.
  TapInWindow(detail->CommentField());
  Settle();
  ASSERT_TRUE(detail->TextView()->IsFirstResponder());
  ASSERT_TRUE(platform::Keyboard::IsVisible());

  // The back arrow is the Button inside the navigation bar's left button view, and tapping it by
  // window position shows the panel does not cover it.
  QWidget* back = Main().FLeftButtonView()->findChild<platform::Button*>();
  ASSERT_TRUE(back);
  TapInWindow(back);
  Settle();
  // Depth 0 means the article page was popped, and the keyboard and its input view went away with
  // it.
  EXPECT_EQ(Main().Depth(), 0);
  EXPECT_FALSE(platform::Keyboard::IsVisible());
  EXPECT_EQ(platform::Keyboard::ShownInputView(), nullptr);
}

// While the comment panel is up its box holds the keys: Tab and Shift+Tab keep them there, so all
// that is typed and pasted around them is sent; Escape puts the panel away keeping the text.
TEST_F(ArticlePagesTest, TheCommentPanelKeepsTheKeysWhileItIsUp) {
  StandIn().Override(ArticlePath(821), Article({{"Id", 821}, {"Title", "可评论"}, {"EnableComment", 1}, {"Content", "<p>正文</p>"}}));
  ASSERT_TRUE(LogIn());
  NewsDetailView* detail = OpenArticle(821);
  ASSERT_TRUE(detail && detail->CommentField());
  QWidget* window = detail->window();
  window->activateWindow();
  // The leading space in the clipboard text is why the pasted text follows "hello" with a space.
  QApplication::clipboard()->setText(QStringLiteral(" pasted"));
  TapInWindow(detail->CommentField());
  Settle();
  ASSERT_TRUE(detail->TextView()->IsFirstResponder());

  // Trace: "hello" is typed, Tab keeps the focus, Ctrl+V appends " pasted", Shift+Tab and Tab keep
  // the focus, and "Z" is added, giving "hello pastedZ".
  UserActions::TypeOnKeyboard(window, QStringLiteral("hello"));
  UserActions::PressOnKeyboard(window, Qt::Key_Tab);
  UserActions::PressOnKeyboard(window, Qt::Key_V, Qt::ControlModifier);
  UserActions::PressOnKeyboard(window, Qt::Key_Backtab, Qt::ShiftModifier);
  UserActions::PressOnKeyboard(window, Qt::Key_Tab);
  UserActions::TypeOnKeyboard(window, QStringLiteral("Z"));
  Settle();
  EXPECT_TRUE(detail->NewsCommentView()->isVisible());
  EXPECT_TRUE(detail->TextView()->IsFirstResponder());
  EXPECT_EQ(detail->TextView()->Text(), QStringLiteral("hello pastedZ"));

  UserActions::PressOnKeyboard(window, Qt::Key_Escape);
  Settle();
  EXPECT_FALSE(detail->NewsCommentView()->isVisible());
  EXPECT_FALSE(platform::Keyboard::IsVisible());
  // With the panel put away this key reaches no box, so the kept text stays unchanged.
  UserActions::TypeOnKeyboard(window, QStringLiteral("x"));
  TapInWindow(detail->CommentField());
  Settle();
  ASSERT_TRUE(detail->TextView()->IsFirstResponder());
  EXPECT_EQ(detail->TextView()->Text(), QStringLiteral("hello pastedZ"));
  testing_support::WriteScreenshot(QStringLiteral("news-comment-panel-kept"));
  TapInWindow(detail->SendComment());
  // The alert marks that the post has been answered, whatever its outcome.
  ASSERT_TRUE(RunUntil([] { return !AlertMessages().isEmpty(); }));
  const auto posts = StandIn().RequestsTo(QStringLiteral("/api//article/821/comment"));
  // Exactly one post went out, and its form Content holds everything typed and pasted.
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts.front().Form(QStringLiteral("Content")), QStringLiteral("hello pastedZ"));
}

// Logged out, the comment field asks for a login once: the prompt holds the keys, so none reaches
// the field beneath or asks again; Return refuses, and 立即登录 leaves no prompt over the login screen.
TEST_F(ArticlePagesTest, TheLoginPromptOfACommentHoldsTheKeysAndShowsOnce) {
  StandIn().Override(ArticlePath(821), Article({{"Id", 821}, {"Title", "可评论"}, {"EnableComment", 1}, {"Content", "<p>正文</p>"}}));
  NewsDetailView* detail = OpenArticle(821);
  ASSERT_TRUE(detail && detail->CommentField());
  QWidget* window = detail->window();
  window->activateWindow();
  // Counts the visible PromptDialogView instances under the main view, so a second stacked prompt
  // would show as 2.
  const auto prompts = [this] {
    int shown = 0;
    for (auto* dialog : testing_support::FindViews<PromptDialogView>(Main().View())) shown += dialog->isVisible() ? 1 : 0;
    return shown;
  };

  TapInWindow(detail->CommentField());
  Settle();
  ASSERT_EQ(prompts(), 1);
  // Two Tabs move the focus only inside the prompt; a key that reached the field beneath would
  // open another prompt.
  for (int key : {Qt::Key_Tab, Qt::Key_Tab}) UserActions::PressOnKeyboard(window, key);
  Settle();
  EXPECT_EQ(prompts(), 1);
  UserActions::TypeOnKeyboard(window, QStringLiteral("abc"));
  // With no Tab first, Return refuses: the prompt closes, the field stays empty and the article
  // page stays on top.
  UserActions::PressOnKeyboard(window, Qt::Key_Return);
  Settle();
  EXPECT_EQ(prompts(), 0);
  EXPECT_EQ(detail->CommentField()->Text(), QString());
  EXPECT_EQ(Top<NewsDetailViewController>().get(), Main().TopViewController().get());

  TapInWindow(detail->CommentField());
  Settle();
  UserActions::PressOnKeyboard(window, Qt::Key_Tab);
  // One Tab before Return makes the prompt open the login screen, and it leaves no prompt behind
  // over that screen.
  UserActions::PressOnKeyboard(window, Qt::Key_Return);
  Settle();
  // The login screen is recognized by its xib name.
  EXPECT_EQ(Main().TopViewController()->NibName(), AppDelegate::GetxibFileNameWithName(QStringLiteral("LoginViewController")));
  EXPECT_EQ(prompts(), 0);
}

TEST_F(ArticlePagesTest, TheCommentsHeaderCountsUpTo999) {
  struct Case {
    int count;
    QString shown;
  };
  // 0 shows an empty header, and counts above 999 show "999评论", the same as 999 itself.
  const Case cases[] = {{0, QString()}, {12, QStringLiteral("12评论")}, {998, QStringLiteral("998评论")},
                        {999, QStringLiteral("999评论")}, {1200, QStringLiteral("999评论")}};
  // One first-page reply, with two comments on one page, serves every case, because each case
  // opens the same article id.
  StandIn().Override(CommentsPath(831, 1), Comments(1, 2, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    NewsCommentListView* list = OpenComments(Record(831, c.count));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->TotalCommentCount()->Text(), c.shown);
    EXPECT_EQ(list->Title()->Text(), QStringLiteral("测试文章"));
    Main().Back();
    Settle();
  }
}

TEST_F(ArticlePagesTest, NoCommentsSaySoAndPagesComeUntilTheLast) {
  // An empty first page with a page count of 0 brings the "暂无评论！" label and hides the table.
  StandIn().Override(CommentsPath(841, 1), Comments(1, 0, 0));
  NewsCommentListView* empty = OpenComments(Record(841, 0));
  ASSERT_TRUE(empty);
  EXPECT_EQ(Title(), QStringLiteral("评论详情"));
  EXPECT_TRUE(empty->ShowLabel()->isVisible());
  EXPECT_EQ(empty->ShowLabel()->Text(), QStringLiteral("暂无评论！"));
  EXPECT_FALSE(empty->commentTableView()->isVisible());
  Main().Back();
  Settle();

  // Two pages: the footer offers more after the first and ends after the second.
  StandIn().Override(CommentsPath(842, 1), Comments(1, 20, 2));
  StandIn().Override(CommentsPath(842, 2), Comments(21, 5, 2));
  NewsCommentListView* list = OpenComments(Record(842, 25));
  ASSERT_TRUE(list);
  CommentTableView* table = list->commentTableView();
  EXPECT_TRUE(table->isVisible());
  EXPECT_FALSE(list->ShowLabel()->isVisible());
  // After the first page there are 20 comments, and IsMore stays false because page 2 of 2 is
  // still due.
  EXPECT_EQ(list->CommentListArray().size(), 20);
  EXPECT_FALSE(table->IsMore);
  EXPECT_EQ(table->MoreButton()->CurrentTitle(), QStringLiteral("点击加载更多"));
  testing_support::WriteScreenshot(QStringLiteral("news-comments-paged"));

  // The second page fails first: an alert, the list as it was, and the same page asked again.
  StandIn().Override(CommentsPath(842, 2), SimResponse::Text("<html>busy</html>", 503));
  UserActions::Tap(table->MoreButton());
  ASSERT_TRUE(RunUntil([] { return !AlertMessages().isEmpty(); }));
  EXPECT_EQ(AlertMessages(), QStringList{"系统出错"});
  EXPECT_EQ(list->CommentListArray().size(), 20);
  // CurrentPage stays at 1 after the failure, so the next tap asks for page 2 again instead of
  // skipping it.
  EXPECT_EQ(list->CurrentPage(), 1);
  DismissAlerts();
  StandIn().Override(CommentsPath(842, 2), Comments(21, 5, 2));
  UserActions::Tap(table->MoreButton());
  ASSERT_TRUE(RunUntil([&] { return list->CommentListArray().size() == 25; }));
  Settle();
  // Page 2 was asked for twice, once failing and once answered; page 3 was never asked for, since
  // TotalPageCount is 2.
  EXPECT_EQ(StandIn().RequestsTo(CommentsPath(842, 2)).size(), 2u);
  EXPECT_TRUE(StandIn().RequestsTo(CommentsPath(842, 3)).empty());
  EXPECT_EQ(list->CommentListArray().last().Content, QStringLiteral("评论25"));
  // After the last page IsMore turns true, and the footer reads "加载完成".
  EXPECT_TRUE(table->IsMore);
  EXPECT_EQ(table->MoreButton()->CurrentTitle(), QStringLiteral("加载完成"));
}

TEST_F(ArticlePagesTest, AnUnusableCommentsReplyShowsItsMessageAndAFailedFirstPageShowsNeither) {
  struct Case {
    const char* name;
    SimResponse answer;
    QStringList alerts;
  };
  // A reply without success, or with null data, shows its own message; a dropped connection shows
  // "系统出错".
  const Case cases[] = {
      {"no success", SimResponse::Json(QVariantMap{{"data", QVariantMap{{"Items", QVariantList{}}}}, {"message", "评论已关闭"}}),
       {"评论已关闭"}},
      {"null data", SimResponse::Json(QVariantMap{{"success", true}, {"data", platform::Null()}, {"message", "文章不存在"}}),
       {"文章不存在"}},
      {"a dropped connection", SimResponse::Dropped(), {"系统出错"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandIn().Override(CommentsPath(851, 1), c.answer);
    NewsCommentListView* list = OpenComments(Record(851, 3));
    ASSERT_TRUE(list);
    ASSERT_TRUE(RunUntil([] { return !AlertMessages().isEmpty(); }));
    EXPECT_EQ(AlertMessages(), c.alerts);
    EXPECT_EQ(LastAlert()->Title(), QStringLiteral("提示"));
    // A failed first page shows neither the table nor the empty label.
    EXPECT_FALSE(list->commentTableView()->isVisible());
    EXPECT_FALSE(list->ShowLabel()->isVisible());
    DismissAlerts();
    Main().Back();
    Settle();
  }
}

}  // namespace
