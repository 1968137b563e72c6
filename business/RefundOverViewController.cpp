/*
 * Builds the refund-done screen in code: a round check mark, a title, the refund text and a back
 * button on a white root view. The root is sized to the main view, or to the screen when there is
 * no main view controller. The button goes back to the business list and then posts a list reload.
 */
#include "business/RefundOverViewController.h"

#include "business/MyBusinessRoad.h"
#include "business/MyBusinessViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"

RefundOverViewController::RefundOverViewController(const QString& nibName) : platform::ViewController(nibName) {}

void RefundOverViewController::LoadView() {
  QSize size = platform::Device::ScreenSize();
  // Without a shared main view controller the root keeps the full screen size.
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, Qt::white);
  auto* mark = new platform::Label(QRect(120, 50, 80, 80), root);
  mark->SetText(QStringLiteral("✓"));
  mark->SetFont(platform::BoldSystemFont(48));
  mark->SetTextColor(Qt::white);
  mark->SetTextAlignment(Qt::AlignHCenter);
  platform::SetBackgroundColor(mark, QColor(0x10, 0xda, 0xc6));
  // An 80×80 label with a corner radius of 40 is drawn as a circle behind the mark.
  platform::SetCornerRadius(mark, 40);
  auto* title = new platform::Label(QRect(20, 145, 280, 30), root);
  title->SetText(QStringLiteral("退款申请已提交"));
  title->SetFont(platform::BoldSystemFont(18));
  title->SetTextAlignment(Qt::AlignHCenter);
  auto* text = new platform::Label(QRect(30, 180, 260, 50), root);
  text->SetNumberOfLines(0);
  text->SetFont(platform::SystemFont(14));
  text->SetTextColor(QColor(0x4b, 0x58, 0x66));
  text->SetTextAlignment(Qt::AlignHCenter);
  text->SetText(QStringLiteral("款项将原路退回您的支付账户，请留意到账通知。"));
  FBackButton = new platform::Button(QRect(20, 250, 280, 40), root);
  FBackButton->SetTitle(QStringLiteral("返回我的业务"));
  FBackButton->SetTitleColor(Qt::white);
  platform::SetBackgroundColor(FBackButton, QColor(0x3c, 0xa3, 0xf7));
  platform::SetCornerRadius(FBackButton, 4);
  FBackButton->AddAction([this] { BackButtonDwon(); });
  SetView(root);
}

void RefundOverViewController::BackButtonDwon() {
  // The reload is posted even when there is no main view controller to go back with.
  if (auto main = AppDelegate::SharedMainViewController()) main->BackBindingView<MyBusinessViewController>();
  MyBusinessRoad::PostListReload();
}
