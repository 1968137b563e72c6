/*
 * Declares the article screen, an ArticleScreen titled "新闻详情". It holds its NewsDetailView through
 * a QPointer, which reads null once that view is gone.
 */
#pragma once

#include <QPointer>

#include "news/ArticleScreen.h"

class NewsDetailView;

// The article page "新闻详情".
class NewsDetailViewController : public ArticleScreen {
 public:
  explicit NewsDetailViewController(const QString& nibName = QString());
  NewsDetailView* FNewsDetailView() const;

 protected:
  QWidget* MakeContent(const QRect& frame, const NewsModel& news) override;

 private:
  QPointer<NewsDetailView> view_;
};
