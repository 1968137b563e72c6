/*
 * Declares the comments screen, an ArticleScreen titled "评论详情". It holds its NewsCommentListView
 * through a QPointer, so CommentListView answers null once that view is destroyed.
 */
#pragma once

#include <QPointer>

#include "news/ArticleScreen.h"

class NewsCommentListView;

// The comments page "评论详情".
class NewsCommentViewController : public ArticleScreen {
 public:
  explicit NewsCommentViewController(const QString& nibName = QString());
  NewsCommentListView* CommentListView() const;

 protected:
  QWidget* MakeContent(const QRect& frame, const NewsModel& news) override;

 private:
  QPointer<NewsCommentListView> view_;
};
