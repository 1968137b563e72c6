/*
 * The closing screen of a registration is built in code: a tick image, a bold centred title, a
 * grey note and a blue button tagged kBackMainViewButtonTag. viewDidLoad sets the main view
 * controller's header text. The button asks the main view controller to return to its root view,
 * keeping this controller alive through a local shared_ptr during that call.
 */
#include "account/login/RegisterOverViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"

RegisterOverViewController::RegisterOverViewController(const QString& nibName) : platform::ViewController(nibName) {}

void RegisterOverViewController::LoadView() {
  auto* root = new platform::View(QRect(0, 0, 320, 400));
  platform::SetBackgroundColor(root, PublicFunction::GetColorWithString(QStringLiteral("#f2f2f2")));
  SetView(root);

  auto* mark = new platform::ImageView(QRect(130, 40, 60, 60), root);
  mark->SetImage(platform::Image::Named(QStringLiteral("right1.png")));
  mark->SetContentMode(platform::ContentMode::ScaleAspectFit);

  auto* title = new platform::Label(QRect(20, 116, 280, 30), root);
  title->SetFont(platform::BoldSystemFont(18));
  title->SetTextAlignment(Qt::AlignHCenter);
  title->SetText(QStringLiteral("恭喜您，注册成功！"));

  auto* note = new platform::Label(QRect(20, 150, 280, 44), root);
  note->SetFont(platform::SystemFont(14));
  note->SetNumberOfLines(0);
  note->SetTextAlignment(Qt::AlignHCenter);
  note->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#717071")));
  note->SetText(QStringLiteral("您已登录，完成实名认证后即可网上办理业务。"));

  // Placed 20 points below the note, which ends at y 194.
  auto* back = new platform::Button(QRect(20, 214, 280, 44), root);
  platform::SetTag(back, kBackMainViewButtonTag);
  back->SetBackgroundImage(platform::Image::Named(QStringLiteral("ok-blue.png")));
  back->SetTitle(QStringLiteral("返回首页"));
  back->SetTitleColor(Qt::white);
  back->SetTitleFont(platform::SystemFont(18));
  back->AddAction([this] { BackMainViewButtonDown(); });
}

void RegisterOverViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("注册成功"));
}

void RegisterOverViewController::BackMainViewButtonDown() {
  // Emptying the stack releases this screen: keep it alive until the call returns.
  const auto self = shared_from_this();
  // Nothing happens if there is no main view controller.
  if (auto main = AppDelegate::SharedMainViewController()) main->BackRootView(true);
}
