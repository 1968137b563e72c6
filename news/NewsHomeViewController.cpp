/*
 * Sets up the news page: when it loads, the main controller's middle label reads "新闻资讯" if a main
 * controller exists, and a NewsView the size of the screen is added at the origin.
 */
#include "news/NewsHomeViewController.h"

#include "news/NewsView.h"
#include "platform/ui/Device.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"

NewsHomeViewController::NewsHomeViewController(const QString& nibName) : platform::ViewController(nibName) {}

NewsView* NewsHomeViewController::FNewsView() const { return newsView_; }

void NewsHomeViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("新闻资讯"));
  newsView_ = new NewsView(QRect(QPoint(0, 0), platform::Device::ScreenSize()));
  platform::AddSubview(View(), newsView_);
}
