#include "news/MessageTextViewController.h"

#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"

MessageTextViewController::MessageTextViewController(const QString& nibName) : platform::ViewController(nibName) {}

platform::TextView* MessageTextViewController::TextView() const { return textView_; }

void MessageTextViewController::LoadView() {
  auto* root = new platform::View(QRect(QPoint(0, 0), platform::Device::ScreenSize()));
  platform::SetBackgroundColor(root, Qt::white);
  textView_ = new platform::TextView(QRect(10, 10, root->width() - 20, root->height() - 64 - 20 - FootHeight()), root);
  textView_->SetFont(platform::SystemFont(15));
  textView_->SetEditable(false);
  SetView(root);
}

void MessageTextViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("消息正文"));
  textView_->SetText(ShownText());
}
