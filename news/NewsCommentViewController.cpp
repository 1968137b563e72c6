/*
 * Builds the comments screen's content: a NewsCommentListView filling the given frame, which is
 * handed the article so its first page of comments is requested at once.
 */
#include "news/NewsCommentViewController.h"

#include "news/NewsCommentListView.h"

NewsCommentViewController::NewsCommentViewController(const QString& nibName) : ArticleScreen(nibName, QStringLiteral("评论详情")) {}

NewsCommentListView* NewsCommentViewController::CommentListView() const { return view_; }

QWidget* NewsCommentViewController::MakeContent(const QRect& frame, const NewsModel& news) {
  view_ = new NewsCommentListView(frame);
  view_->setNewsModel(news);
  return view_;
}
