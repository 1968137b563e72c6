#include "news/ArticleScreen.h"

#include "platform/ui/Device.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"

ArticleScreen::ArticleScreen(const QString& nibName, const QString& title) : platform::ViewController(nibName), title_(title) {}

void ArticleScreen::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(title_);
  platform::AddSubview(View(), MakeContent(QRect(QPoint(0, 0), platform::Device::ScreenSize()), newsModel_));
}
