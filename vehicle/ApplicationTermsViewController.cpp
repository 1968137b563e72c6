/*
 * Runs a terms page. LoadView builds a web view over all but the bottom 64 points, with a next
 * button beneath it. viewDidLoad asks for the agreement by the subclass's key under a loading
 * indicator, and the reply fills the page and the title. Each subclass fixes only its key and the
 * screen the button opens.
 */
#include "vehicle/ApplicationTermsViewController.h"

#include "platform/core/Values.h"
#include "platform/ui/Device.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "platform/web/HtmlView.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"
#include "shell/ScreenDirectory.h"
#include "vehicle/FormParts.h"
#include "shell/ScreenFeedback.h"

ApplicationTermsViewController::ApplicationTermsViewController(const QString& nibName, QString nextScreen)
    : ViewController(nibName), nextScreen_(std::move(nextScreen)) {}

InspectionNotesViewController::InspectionNotesViewController(const QString& nibName)
    : ApplicationTermsViewController(nibName, QStringLiteral("VehicleApplicantInfoViewController")) {}

EnvironmentalNotesViewController::EnvironmentalNotesViewController(const QString& nibName)
    : ApplicationTermsViewController(nibName, QStringLiteral("EnvironmentalApplicantInfoViewController")) {}

void ApplicationTermsViewController::LoadView() {
  QSize size = platform::Device::ScreenSize();
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, Qt::white);
  FWebView = new platform::HtmlView(root);
  // For a 640-point-high view the web view is 576 high and the button spans 584 to 628, leaving 12
  // points below it.
  FWebView->setGeometry(0, 0, size.width(), size.height() - 64);
  FormParts::ActionButton(QStringLiteral("下一步"), QRect(15, size.height() - 56, size.width() - 30, 44), root,
                          [this] { NextButton(); });
  SetView(root);
}

void ApplicationTermsViewController::viewDidLoad() {
  ScreenFeedback::StartLoading(QStringLiteral("正在获取条款"));
  // AgreementKey is virtual, so it is read here and not in the constructor; the reply comes back
  // to this object through its delegate interface.
  GetAgreementByKey::Send(AgreementKey(), std::dynamic_pointer_cast<GetAgreementByKeyDelegate>(shared_from_this()));
}

void ApplicationTermsViewController::GetAgreementByKeyFinish(const QVariantMap& reply) {
  ScreenFeedback::EndLoading();
  const QVariant data = reply.value(QStringLiteral("Data"));
  // With no data the page is blanked and the title cleared, so nothing earlier stays on screen.
  if (platform::IsNull(data) || !data.isValid()) {
    FWebView->LoadHTMLString(QString());
    ScreenFeedback::SetTitle(QString());
    return;
  }
  const QVariantMap terms = data.toMap();
  FWebView->LoadHTMLString(PublicFunction::ProcessWebviewText(platform::TextOf(terms.value(QStringLiteral("Content")))));
  ScreenFeedback::SetTitle(platform::TextOf(terms.value(QStringLiteral("Title"))));
}

// Only the loading state ends; the page keeps whatever it showed.
void ApplicationTermsViewController::GetAgreementByKeyError(const platform::Error& error) {
  ScreenFeedback::EndLoading();
  ScreenFeedback::ErrorAlert(error);
}

void ApplicationTermsViewController::NextButton() {
  ScreenFeedback::Push(ScreenDirectory::Shared().Make(nextScreen_));
}
