/*
 * Builds the article screen's content, a NewsDetailView filling the given frame, and hands it the
 * article so its detail is requested at once.
 */
#include "news/NewsDetailViewController.h"

#include "news/NewsDetailView.h"

NewsDetailViewController::NewsDetailViewController(const QString& nibName) : ArticleScreen(nibName, QStringLiteral("新闻详情")) {}

NewsDetailView* NewsDetailViewController::FNewsDetailView() const { return view_; }

QWidget* NewsDetailViewController::MakeContent(const QRect& frame, const NewsModel& news) {
  view_ = new NewsDetailView(frame);
  view_->setNewsModel(news);
  return view_;
}
