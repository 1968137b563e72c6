/*
 * Shows the "Content" text of a pushed message through MessageTextViewController and adds a
 * confirm button in the foot that leads back to the home menu.
 */
#include "news/PushMessageViewController.h"

#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"

void PushMessageViewController::LoadView() {
  MessageTextViewController::LoadView();
  QWidget* root = View();
  // The button sits 20 pixels in from each side. Its top is 64 + FootHeight() − 8 above the root's
  // bottom, so on a root 480 pixels tall it starts at y = 364.
  auto* button = new platform::Button(QRect(20, root->height() - 64 - FootHeight() + 8, root->width() - 40, 40), root);
  button->SetTitle(QStringLiteral("确定"));
  button->SetTitleColor(Qt::white);
  platform::SetBackgroundColor(button, platform::ColorWithString(QStringLiteral("#3CA3F7")));
  platform::SetCornerRadius(button, 4);
  button->AddAction([this] { ActionButton(); });
}

QString PushMessageViewController::ShownText() const {
  // Seven leading spaces indent the message's first line.
  return QStringLiteral("       ") + platform::TextOf(pushMessageDict_.value(QStringLiteral("Content")));
}

void PushMessageViewController::ActionButton() {
  // With no main view controller, the button does nothing.
  if (auto main = AppDelegate::SharedMainViewController()) main->BackRootView(true);
}
