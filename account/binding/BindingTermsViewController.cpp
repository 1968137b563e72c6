/*
 * Builds a fixed 320 by 455 terms screen in code: an HTML view on top, and below it a foot holding
 * the tick row and the next button. Loading the view sends the agreement request under the
 * overlay, with this controller as its delegate. The answer fills the HTML view and the main
 * title, or blanks both when Data is not a map. The tick box is a plain toggle, and the next
 * button opens the page's next screen only while it is ticked.
 */
#include "account/binding/BindingTermsViewController.h"

#include "platform/core/Values.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"
#include "platform/web/HtmlView.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"
#include "shell/ScreenDirectory.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 455;  // the main view controller's content area
// The foot holds the tick row and the next button.
constexpr int kFootHeight = 100;

}  // namespace

BindingTermsViewController::BindingTermsViewController(const QString& nibName, TermsPage page)
    : platform::ViewController(nibName), page_(std::move(page)) {}

void BindingTermsViewController::LoadView() {
  auto* root = new platform::View(QRect(0, 0, kWidth, kHeight));
  platform::SetBackgroundColor(root, PublicFunction::GetColorWithString(QStringLiteral("#f2f2f2")));
  SetView(root);
  FWebView = new platform::HtmlView(root);
  // The HTML view runs from y 10 for 455 - 100 - 10 = 345, ending at the foot's top at 355.
  FWebView->setGeometry(10, 10, kWidth - 20, kHeight - kFootHeight - 10);
  FWebView->SetBackgroundColor(Qt::white);

  const int foot = kHeight - kFootHeight;
  FAgreeImageView = new platform::ImageView(QRect(20, foot + 12, 20, 20), root);
  FAgreeImageView->SetImage(platform::Image::Named(QStringLiteral("check-box-1.png")));
  auto* agreeLabel = new platform::Label(QRect(48, foot + 8, 240, 28), root);
  agreeLabel->SetFont(platform::SystemFont(14));
  agreeLabel->SetText(QStringLiteral("我已阅读并同意以上条款"));
  // This button covers the box and the label (x 10 to 290) and is added after them, so a tap on
  // either toggles the tick.
  auto* agree = new platform::Button(QRect(10, foot + 4, 280, 36), root);
  platform::SetTag(agree, kAgreeButtonTag);
  agree->AddAction([this] { AgreeButton(); });

  auto* next = new platform::Button(QRect(20, foot + 48, 280, 40), root);
  platform::SetTag(next, kNextButtonTag);
  platform::SetBackgroundColor(next, PublicFunction::GetColorWithString(QStringLiteral("#fe5000")));
  platform::SetCornerRadius(next, 4);
  next->SetTitle(QStringLiteral("下一步"));
  next->SetTitleColor(Qt::white);
  next->SetTitleFont(platform::SystemFont(18));
  next->AddAction([this] { NextButton(); });
}

void BindingTermsViewController::viewDidLoad() {
  // Reset on every load, so a reloaded view starts unticked, matching the unticked image set in
  // LoadView.
  IsAgreeBool = false;
  if (auto main = AppDelegate::SharedMainViewController())
    main->StartLoadingAnimationWithTitle(QStringLiteral("提示"), QStringLiteral("正在获取条款"));
  // shared_from_this needs the controller to be owned by a shared_ptr already.
  GetAgreementByKey::Send(page_.agreementKey, std::dynamic_pointer_cast<GetAgreementByKeyDelegate>(shared_from_this()));
}

void BindingTermsViewController::GetAgreementByKeyFinish(const QVariantMap& reply) {
  auto main = AppDelegate::SharedMainViewController();
  if (main) main->EndLoadingAnimation();
  const QVariant data = reply.value(QStringLiteral("Data"));
  // Data that is not a map, an absent one included, blanks both the text and the title.
  if (data.typeId() != QMetaType::QVariantMap) {
    if (FWebView) FWebView->LoadHTMLString(QString());
    if (main) main->SetMiddleLabelText(QString());
    return;
  }
  const QVariantMap agreement = data.toMap();
  if (FWebView)
    FWebView->LoadHTMLString(PublicFunction::ProcessWebviewText(platform::TextOf(agreement.value(QStringLiteral("Content")))));
  if (main) main->SetMiddleLabelText(platform::TextOf(agreement.value(QStringLiteral("Title"))));
}

void BindingTermsViewController::GetAgreementByKeyError(const platform::Error& error) {
  if (auto main = AppDelegate::SharedMainViewController()) main->EndLoadingAnimation();
  // An error with no domain, no code and no userInfo is dropped silently; any other shows its text
  // in a one-button alert.
  if (error.domain.isEmpty() && error.code == 0 && error.userInfo.isEmpty()) return;
  (new platform::AlertView(QStringLiteral("提示"), error.Text(), nullptr, {QStringLiteral("确定")}))->Show();
}

void BindingTermsViewController::AgreeButton() {
  IsAgreeBool = !IsAgreeBool;
  if (FAgreeImageView) FAgreeImageView->SetImage(platform::Image::Named(IsAgreeBool ? QStringLiteral("check-box-2.png") : QStringLiteral("check-box-1.png")));
}

void BindingTermsViewController::NextButton() {
  auto main = AppDelegate::SharedMainViewController();
  // Without a main screen neither the warning nor the push can happen, so the tap does nothing.
  if (!main) return;
  if (!IsAgreeBool) {
    // Unticked: the page's refusal text is shown and the screen stays.
    main->SetMessageErrorWarning(page_.refusalText, 2);
    return;
  }
  // When the directory makes nothing for the name, nothing is pushed.
  if (auto next = ScreenDirectory::Shared().Make(page_.nextScreen)) main->PushViewController(next);
}
