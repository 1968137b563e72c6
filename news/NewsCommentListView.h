#pragma once

#include <QList>
#include <QPointer>

#include "news/CommentModel.h"
#include "news/NewsCommentingView.h"
#include "shell/BaseTableView.h"

class CommentTableView;

// The comments of one article, twenty a page with more on demand, under the article's header
// and its comment count; the bar offers writing a comment and "原文" back to the article.
class NewsCommentListView : public NewsCommentingView, public FRefreshTableHeaderDelegate {
 public:
  static constexpr int kPageSize = 20;

  explicit NewsCommentListView(const QRect& frame, QWidget* parent = nullptr);
  ~NewsCommentListView() override;

  // Keeps the article, builds the page and asks for the first page of comments.
  void setNewsModel(const NewsModel& news);
  void requestNewsCommentData();
  void UpDownRefresh(platform::TableView* table) override;
  void BackNewsDetailAction();

  // List and post answers alike.
  void articleCommentFinish(const QVariantMap& reply);
  void articleCommentError(const platform::Error& error);

  CommentTableView* commentTableView() const;
  platform::Label* TotalCommentCount() const;
  platform::Label* ShowLabel() const;
  const QList<CommentModel>& CommentListArray() const { return commentListArray_; }
  int CurrentPage() const { return currentPage_; }

 protected:
  void PostFinished(const QVariantMap& reply) override { articleCommentFinish(reply); }
  void PostFailed(const platform::Error& error) override { articleCommentError(error); }
  void CountPostedComment() override;

 private:
  void InitView();
  void ShowCommentView();
  void ShowCount();
  void ListFailed(const platform::Error& error);

  QPointer<platform::Label> totalCommentCount_;
  QPointer<CommentTableView> commentTableView_;
  QPointer<platform::Label> showLabel_;
  QList<CommentModel> commentListArray_;
  int currentPage_ = 1;
  std::shared_ptr<NewsReplyForwarder> listRequest_;
};
