#include "news/ArticleScreen.h"

#include "news/NewsCommentingView.h"
#include "platform/ui/Device.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"

ArticleScreen::ArticleScreen(const QString& nibName, const QString& title) : platform::ViewController(nibName), title_(title) {}

void ArticleScreen::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(title_);
  content_ = MakeContent(QRect(QPoint(0, 0), platform::Device::ScreenSize()), newsModel_);
  platform::AddSubview(View(), content_);
}

void ArticleScreen::viewWillDisappear(bool) {
  // The panel lives above the keyboard, outside this page's view; left up, it would be handed
  // back to the page's view while that is being torn down.
  if (auto* commenting = dynamic_cast<NewsCommentingView*>(content_.data())) commenting->TapKeyBoardHideAction();
}
