/*
 * Shows the comments of one article, page by page, under the shared header and a comment count,
 * with a bar whose button returns to the article. setNewsModel builds the widgets and then asks
 * for page 1. UpDownRefresh asks for the next page, and a failed request takes the page number
 * back. Every list answer appends to commentListArray_, and the whole array is pushed to the table
 * again. Answers to posted comments come through the same articleCommentFinish; they carry no
 * Items, so they stop after the keyboard is put away and the input is cleared.
 */
#include "news/NewsCommentListView.h"

#include "news/CommentTableView.h"
#include "news/NewsReplyForwarder.h"
#include "platform/core/Values.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/Window.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/ProgressHudAdditions.h"

namespace {

constexpr int kBarHeight = 40;

}  // namespace

NewsCommentListView::NewsCommentListView(const QRect& frame, QWidget* parent) : NewsCommentingView(frame, parent) {}

NewsCommentListView::~NewsCommentListView() = default;

CommentTableView* NewsCommentListView::commentTableView() const { return commentTableView_; }
platform::Label* NewsCommentListView::TotalCommentCount() const { return totalCommentCount_; }
platform::Label* NewsCommentListView::ShowLabel() const { return showLabel_; }

void NewsCommentListView::setNewsModel(const NewsModel& news) {
  newsModel_ = news;
  InitView();
  currentPage_ = 1;
  requestNewsCommentData();
}

void NewsCommentListView::InitView() {
  // Worked layout for w = 320, h = 480: InitHeader returns 96, so the table spans y 96 to 376 (480
  // - 96 - 104 = 280 high). The count label sits at x 258, which is 6 past the source line's right
  // edge of 252 (its width is 320 - 34 - 50).
  const int w = width();
  const int h = height();
  // The 50 keeps room right of the source line for totalCommentCount_, which is placed just after
  // it.
  const int top = InitHeader({Qt::black, QColor::fromRgbF(0.5, 0.5, 0.5), 50});
  totalCommentCount_ = new platform::Label(QRect(NewsSource()->geometry().right() + 1 + 5, NewsSource()->y(), 45, 30));
  totalCommentCount_->SetTextColor(QColor::fromRgbF(2 / 3.0, 2 / 3.0, 2 / 3.0));
  totalCommentCount_->SetFont(platform::SystemFont(12));
  platform::AddSubview(this, totalCommentCount_);

  commentTableView_ = new CommentTableView(QRect(0, top, w, h - top - 44 - 40 - 20));
  commentTableView_->SetRefreshDelegate(this);
  commentTableView_->SetSeparatorStyle(platform::TableViewSeparatorStyle::None);
  platform::AddSubview(this, commentTableView_);
  // The table and the "暂无评论！" label both start hidden; the first list answer shows exactly one of
  // them.
  commentTableView_->hide();

  showLabel_ = new platform::Label(QRect(17, (h - 40) / 2, w - 34, 40));
  showLabel_->SetText(QStringLiteral("暂无评论！"));
  showLabel_->SetTextAlignment(Qt::AlignHCenter);
  showLabel_->SetTextColor(QColor::fromRgbF(0.5, 0.5, 0.5));
  showLabel_->SetFont(platform::SystemFont(18));
  platform::AddSubview(this, showLabel_);
  showLabel_->hide();

  ShowCommentView();
  // The bar's field gets no login check here (false); the button's title and action are set after
  // InitCommentView, because CommentButton() is null before it.
  InitCommentView({kBarHeight, "sourceArticleBtnBg", false});
  CommentButton()->SetTitle(QStringLiteral("原文"));
  CommentButton()->SetTitleFont(platform::SystemFont(15));
  // This runs after FillHeader, so the header is already filled when the bar is built.
  CommentButton()->AddAction([this] { BackNewsDetailAction(); });
}

void NewsCommentListView::ShowCommentView() {
  FillHeader(newsModel_);
  ShowCount();
}

void NewsCommentListView::ShowCount() {
  // A count of 0 leaves the label without text; counts of 999 and above show "999评论".
  if (newsModel_.CommentCount != 0) totalCommentCount_->SetText(CountText(newsModel_.CommentCount) + QStringLiteral("评论"));
}

void NewsCommentListView::CountPostedComment() {
  newsModel_.CommentCount += 1;
  // A post notice can arrive before InitView has made the label, or after it is gone; the count is
  // still kept in newsModel_ and shown later.
  if (totalCommentCount_) ShowCount();
}

void NewsCommentListView::requestNewsCommentData() {
  // Each request replaces listRequest_, so only the latest list request stays held here.
  listRequest_ = NewsReplyForwarder::Make(
      this, [this](const QVariantMap& reply) { articleCommentFinish(reply); }, [this](const platform::Error& error) { ListFailed(error); });
  ArticleComment::Send({{QStringLiteral("param"), QVariantList{QString::number(newsModel_.Id), QStringLiteral("Comment"),
                                                               QString::number(currentPage_), QString::number(kPageSize)}}},
                       listRequest_);
}

// The page number is raised before the request reads it; ListFailed lowers it again if the request
// fails.
void NewsCommentListView::UpDownRefresh(platform::TableView*) {
  currentPage_ += 1;
  requestNewsCommentData();
}

void NewsCommentListView::BackNewsDetailAction() {
  if (auto main = AppDelegate::SharedMainViewController()) main->Back();
}

void NewsCommentListView::articleCommentFinish(const QVariantMap& reply) {
  // The HUD is hidden on the key window whichever request answered, a list page or a post.
  if (QWidget* window = platform::Window::KeyWindow()) ProgressHudAdditions::hideHUDForView(window, true);
  ClearInput();
  const QVariant data = reply.value(QStringLiteral("data"));
  // Only the presence of "success" is checked, not its value; a null or missing "data" shows the
  // server's "message" instead.
  if (!reply.contains(QStringLiteral("success")) || !data.isValid() || platform::IsNull(data)) {
    ShowAlert(platform::TextOf(reply.value(QStringLiteral("message"))));
    return;
  }
  // A post's answer carries no page; only list pages change the list.
  const QVariantMap page = data.toMap();
  if (!page.contains(QStringLiteral("Items"))) return;
  for (const QVariant& item : page.value(QStringLiteral("Items")).toList())
    commentListArray_.append(CommentModel::InitCommentDataWithDict(item.toMap()));
  // The table and the empty label trade visibility on the total gathered so far, not on this page
  // alone.
  const bool any = !commentListArray_.isEmpty();
  commentTableView_->setVisible(any);
  showLabel_->setVisible(!any);
  if (!any) return;
  QVariantList rows;
  for (const CommentModel& comment : commentListArray_) rows.append(QVariant::fromValue(comment));
  commentTableView_->data = rows;
  // IsMore is true exactly when TotalPageCount equals the page just loaded; for example, with 3
  // pages it is false after pages 1 and 2 and true after page 3.
  commentTableView_->IsMore = platform::IntValue(page.value(QStringLiteral("TotalPageCount"))) == currentPage_;
  commentTableView_->reloadData();
}

void NewsCommentListView::ListFailed(const platform::Error& error) {
  // The page asked for never came: the next load of more asks for it again.
  currentPage_ = std::max(0, currentPage_ - 1);
  // The table is reloaded so its refresh control can settle even though no rows changed.
  if (commentTableView_) commentTableView_->reloadData();
  articleCommentError(error);
}

void NewsCommentListView::articleCommentError(const platform::Error& error) {
  if (QWidget* window = platform::Window::KeyWindow()) ProgressHudAdditions::hideHUDForView(window, true);
  ShowAlert(ShownDomain(error));
}
