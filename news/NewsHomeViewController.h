/*
 * Declares the news page controller, which keeps its NewsView through a QPointer that reads null
 * once the view is destroyed.
 */
#pragma once

#include <QPointer>

#include "platform/ui/ViewController.h"

class NewsView;

// The news page "新闻资讯".
class NewsHomeViewController : public platform::ViewController {
 public:
  explicit NewsHomeViewController(const QString& nibName = QString());
  void viewDidLoad() override;
  NewsView* FNewsView() const;

 private:
  QPointer<NewsView> newsView_;
};
