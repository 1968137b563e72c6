#pragma once

#include <QPointer>
#include <QRect>
#include <functional>

#include "news/NewsModel.h"
#include "platform/ui/ViewController.h"

class QWidget;

// The article page and the comments page: a title, then one content view the size of the
// screen that is given the article as the screen was.
class ArticleScreen : public platform::ViewController {
 public:
  void setNewsModel(const NewsModel& news) { newsModel_ = news; }
  const NewsModel& newsModel() const { return newsModel_; }
  void viewDidLoad() override;
  // A comment being written goes with the page: its panel and keyboard are put away.
  void viewWillDisappear(bool animated) override;

 protected:
  ArticleScreen(const QString& nibName, const QString& title);
  // Makes the content view at `frame` and hands it the article.
  virtual QWidget* MakeContent(const QRect& frame, const NewsModel& news) = 0;

 private:
  QString title_;
  NewsModel newsModel_;
  QPointer<QWidget> content_;
};
