/*
 * Builds the share screen: a centred QR code of the share link, an explanation label and a send
 * button inside a scroll view. LoadView creates the views. viewDidLoad generates the code, styles
 * and sizes the label, and only then adds the content to the scroll view. A tap on the button
 * creates a MessageShare on first use and sends ShareText. The result comes back through
 * MessageShareFinished or CanNotSendText as an alert.
 */
#include "shell/ShareViewController.h"

#include <QGraphicsDropShadowEffect>

#include "api/BaseURLObject.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/Window.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"

namespace {

constexpr int kContentHeight = 440;

const char* const kShareFormat =
    "Veskor车管所推出“Quenmara” APP，车管业务轻松掌控，无需排队，省时省心！请下载体验！  %1";

const char* const kExplanation =
    "打开手机扫一扫，扫描上方二维码即可下载车管所手机客户端。也可以点击下方按钮，通过短信把应用推荐给亲友。";

void ShowAlert(const QString& message) {
  (new platform::AlertView(QStringLiteral("提示"), message, nullptr, {QStringLiteral("确定")}))->Show();
}

}  // namespace

ShareViewController::ShareViewController(const QString& nibName) : ViewController(nibName) {}

ShareViewController::~ShareViewController() {
  // Clears the message share's delegate link before this screen is destroyed.
  if (FMessageShare) FMessageShare->delegate.reset();
}

QString ShareViewController::ShareText() {
  // %1 is replaced by the configured share link, after the two blanks that end the fixed text.
  return QString::fromUtf8(kShareFormat).arg(BaseURLObject::Current()->FFenxiangURLString());
}

void ShareViewController::LoadView() {
  // The screen fills the main view controller's content area.
  QSize size = platform::Device::ScreenSize();
  // The main controller's content area is used when available, and the full screen size otherwise.
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  FScrollView = new platform::ScrollView(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(FScrollView, Qt::white);

  // A fixed 440-pixel-high content block, as wide as the scroll view. It is not attached until
  // viewDidLoad.
  FMainView = new platform::View(QRect(0, 0, FScrollView->width(), kContentHeight));
  const int width = FMainView->width();

  // Centres a 200-pixel square. For example, a width of 375 gives x 87.
  FTwoDimensionalCodeImageView = new platform::ImageView(QRect((width - 200) / 2, 30, 200, 200), FMainView);
  FTwoDimensionalCodeImageView->SetContentMode(platform::ContentMode::ScaleAspectFit);

  auto* explanation = new platform::Label(QRect(25, 250, width - 50, 60), FMainView);
  platform::SetTag(explanation, kExplanationLabelTag);
  explanation->SetFont(platform::SystemFont(14));
  explanation->SetTextColor(platform::ColorWithString(QStringLiteral("#4b5866")));
  explanation->SetNumberOfLines(0);
  explanation->SetText(QString::fromUtf8(kExplanation));

  FSendButton = new platform::Button(QRect(25, 350, width - 50, 44), FMainView);
  platform::SetTag(FSendButton, kSendButtonTag);
  FSendButton->SetTitle(QStringLiteral("短信分享"));
  FSendButton->SetTitleColor(Qt::white);
  FSendButton->SetTitleFont(platform::SystemFont(17));
  platform::SetBackgroundColor(FSendButton, platform::ColorWithString(QStringLiteral("#FE5000")));
  platform::SetCornerRadius(FSendButton, 4);
  // The lambda captures this; the button is a child of this screen's views.
  FSendButton->AddAction([this] { SendSMS(); });

  SetView(FScrollView);
}

void ShareViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("二维码分享"));
  FTwoDimensionalCodeImageView->SetImage(PublicFunction::TwoDimensionalCodeImage(
      BaseURLObject::Current()->FFenxiangURLString(), FTwoDimensionalCodeImageView->width()));

  auto* label = platform::ViewWithTag<platform::Label>(FMainView, kExplanationLabelTag);
  auto* shadow = new QGraphicsDropShadowEffect(label);
  // 0.3 × 255 = 76.5, which truncates to alpha 76.
  shadow->setColor(QColor(0, 0, 0, static_cast<int>(0.3 * 255)));
  shadow->setOffset(0, 0);
  shadow->setBlurRadius(3);
  label->setGraphicsEffect(shadow);
  label->SetLineSpacing(5);
  // Applies the same text again after the line spacing is set. SizeToFit then shrinks the label to
  // that text.
  label->SetText(label->Text());
  label->SizeToFit();

  platform::AddSubview(FScrollView, FMainView);
  // The content size equals the scroll view's own size, so there is nothing further to scroll.
  FScrollView->SetContentSize(FScrollView->size());
}

void ShareViewController::SendSMS() {
  if (!FMessageShare) {
    std::shared_ptr<platform::ViewController> presenter;
    if (auto app = AppDelegate::Shared(); app && app->window) presenter = app->window->RootViewController();
    // Presents from the window's root controller when there is one, and falls back to this screen.
    FMessageShare = std::make_shared<MessageShare>(presenter ? presenter : shared_from_this());
    FMessageShare->delegate = std::static_pointer_cast<ShareViewController>(shared_from_this());
  }
  // Each tap sends the text again through the same MessageShare.
  FMessageShare->ShareText(ShareText());
}

void ShareViewController::MessageShareFinished(int result) {
  // Result 1 reports success and 2 reports failure. Any other value shows nothing.
  if (result == 1) ShowAlert(QStringLiteral("短信发送成功"));
  if (result == 2) ShowAlert(QStringLiteral("短信发送失败"));
}

void ShareViewController::CanNotSendText() { ShowAlert(QStringLiteral("当前设备不能发送短信!")); }
