/*
 * Shows the chosen business type's terms in an HTML view, with an agree box and a next button at
 * the foot. On load it requests the agreement by the centre's FSixInspectionTermsKey, then
 * processes the reply's Data.Content and loads it into the view. The agree button toggles
 * IsAgreeBool and swaps the check-box image. The next button refuses until the user has agreed,
 * and then starts the centre's configuration request. Clicked links leave the app through
 * OutsideAddress, while other navigations stay in the view.
 */
#include "business/BusinessNotesViewController.h"

#include "business/BusinessControlCenter.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"
#include "platform/web/HtmlView.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/OutsideAddress.h"
#include "shell/PublicFunction.h"
#include "shell/ScreenFeedback.h"

BusinessNotesViewController::BusinessNotesViewController(const QString& nibName) : ViewController(nibName) {}

void BusinessNotesViewController::LoadView() {
  QSize size = platform::Device::ScreenSize();
  // The main view's size, when a main view controller exists, takes the place of the screen size.
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, Qt::white);
  // Room at the foot for the agree box and the next button, above the tab bar.
  const int footTop = size.height() - 49 - 100;
  FWebView_ = new platform::HtmlView(root);
  FWebView_->setGeometry(10, 10, size.width() - 20, footTop - 10);
  FAgreeImageView_ = new platform::ImageView(QRect(20, footTop + 12, 20, 20), root);
  auto* agreeText = new platform::Label(QRect(48, footTop + 7, 250, 30), root);
  agreeText->SetText(QStringLiteral("我已阅读并同意以上条款"));
  agreeText->SetFont(platform::SystemFont(14));
  // This button has no title and covers the check box and the start of its label, so a tap on
  // either toggles agreement.
  agreeButton_ = new platform::Button(QRect(15, footTop + 5, 260, 34), root);
  agreeButton_->AddAction([this] { AgreeButton(); });
  nextButton_ = new platform::Button(QRect(20, footTop + 48, size.width() - 40, 40), root);
  nextButton_->SetTitle(QStringLiteral("下一步"));
  nextButton_->SetTitleColor(Qt::white);
  platform::SetBackgroundColor(nextButton_, QColor(0x3c, 0xa3, 0xf7));
  platform::SetCornerRadius(nextButton_, 5);
  nextButton_->AddAction([this] { NextButton(); });
  SetView(root);
}

void BusinessNotesViewController::viewDidLoad() {
  ScreenFeedback::SetTitle(FTitleString);
  platform::SetTag(FWebView_, kScrollIndicatorTag);
  FWebView_->SetDelegate(this);
  // Each load starts with the user not agreed, showing the empty box image.
  IsAgreeBool = false;
  FAgreeImageView_->SetImage(platform::Image::Named(QStringLiteral("check-box-1.png")));
  GetAgreement();
}

void BusinessNotesViewController::GetAgreement() {
  auto centre = BusinessControlCenter::Current();
  ScreenFeedback::StartLoading(QStringLiteral("正在获取条款"));
  // Without a centre the request goes out with an empty id. static_pointer_cast needs this screen
  // to be owned by a shared_ptr.
  GetAgreement::Send({{QStringLiteral("agreementId"), centre ? centre->FSixInspectionTermsKey : QString()}},
                     std::static_pointer_cast<BusinessNotesViewController>(shared_from_this()));
}

void BusinessNotesViewController::GetAgreementFinish(const QVariantMap& reply) {
  ScreenFeedback::EndLoading();
  if (!ScreenFeedback::Succeeded(reply)) {
    ScreenFeedback::Alert(ScreenFeedback::Text(reply, QStringLiteral("Message")));
    return;
  }
  const QVariant data = reply.value(QStringLiteral("Data"));
  // A missing or null Data clears both the page and the screen title.
  if (!data.isValid() || platform::IsNull(data)) {
    FWebView_->LoadHTMLString(QString());
    ScreenFeedback::SetTitle(QString());
    return;
  }
  FWebView_->LoadHTMLString(
      PublicFunction::ProcessWebviewText(platform::TextOf(data.toMap().value(QStringLiteral("Content")))));
}

void BusinessNotesViewController::GetAgreementError(const platform::Error& error) {
  ScreenFeedback::EndLoading();
  ScreenFeedback::ErrorAlert(error);
}

bool BusinessNotesViewController::webView(platform::WebView*, const QUrl& url, platform::WebNavigationType navigationType) {
  // Only clicked links are refused and sent outside the app; loading the HTML string and every
  // other navigation go ahead.
  if (navigationType != platform::WebNavigationType::LinkClicked) return true;
  OutsideAddress::Open(url);
  return false;
}

void BusinessNotesViewController::AgreeButton() {
  IsAgreeBool = !IsAgreeBool;
  FAgreeImageView_->SetImage(platform::Image::Named(IsAgreeBool ? QStringLiteral("check-box-2.png") : QStringLiteral("check-box-1.png")));
}

void BusinessNotesViewController::NextButton() {
  if (!IsAgreeBool) {
    ScreenFeedback::ShortMessage(QStringLiteral("需同意条款才能下一步"), 2);
    return;
  }
  // Without a centre, a tap on next after agreeing does nothing.
  if (auto centre = BusinessControlCenter::Current()) centre->StarGetBusinessConfig();
}
