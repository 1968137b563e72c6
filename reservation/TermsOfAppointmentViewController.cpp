/*
 * Shows a service's terms and lets the user agree before booking it. LoadView builds a grey page
 * with the web view above a 60-high foot and the agree button inside that foot. viewDidLoad then
 * asks for the terms by FAgreementIdString, so SetBusinessID must run before the view loads. The
 * reply fills the web view and sets the main controller's middle title. Agreeing pushes the form
 * that NextScreenName picks, passing it the category and service ids.
 */
#include "reservation/TermsOfAppointmentViewController.h"

#include "reservation/ReservationPageSize.h"
#include "reservation/ReservationReply.h"
#include "reservation/ReservationWebView.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"
#include "shell/ScreenDirectory.h"

namespace {
// Height of the bottom strip that holds the agree button. The web view ends at the strip's top,
// and the 40-high button sits 10 inside it, leaving 10 below.
constexpr int kFootHeight = 60;
}  // namespace

TermsOfAppointmentViewController::TermsOfAppointmentViewController(const QString& nibName)
    : platform::ViewController(nibName) {}

void TermsOfAppointmentViewController::SetBusinessID(const QString& category, const QString& service,
                                                     const QString& agreementId) {
  FMajorTypesBusinessString = category;
  FBusinessIDString = service;
  FAgreementIdString = agreementId;
}

QString TermsOfAppointmentViewController::NextScreenName() const {
  // This is an exact string compare. Only kCalendarCategory leads to the calendar form. An empty
  // category, such as one never set, goes to the office form like any other category.
  return FMajorTypesBusinessString == QLatin1String(kCalendarCategory) ? QStringLiteral("ReseEditViewController")
                                                                       : QStringLiteral("ReservationInformationViewController");
}

void TermsOfAppointmentViewController::LoadView() {
  const QSize size = ReservationPageSize();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, PublicFunction::GetColorWithString(QStringLiteral("#f2f2f2")));
  // For example, on a 320 x 480 page the web view is 300 x 410 at (10, 10), and the button is 280
  // x 40 at (20, 430).
  FWebView = new ReservationWebView(QRect(10, 10, size.width() - 20, size.height() - kFootHeight - 10), root);
  auto* agree = new platform::Button(QRect(20, size.height() - kFootHeight + 10, size.width() - 40, 40), root);
  platform::SetTag(agree, kAgreeButtonTag);
  platform::SetBackgroundColor(agree, PublicFunction::GetColorWithString(QStringLiteral("#fe5000")));
  platform::SetCornerRadius(agree, 4);
  agree->SetTitle(QStringLiteral("同意"));
  agree->SetTitleColor(Qt::white);
  agree->SetTitleFont(platform::SystemFont(18));
  agree->AddAction([this] { AgreeButtonDown(); });
  SetView(root);
}

void TermsOfAppointmentViewController::viewDidLoad() {
  ReservationReply::Begin(QStringLiteral("正在获取条款"));
  // The request carries the terms id wrapped by ReservationReply::WithUser. The delegate is this
  // controller's own shared pointer, so the controller must already be held by a shared_ptr when
  // the view loads.
  NewGetAgreement::Send(ReservationReply::WithUser({{QStringLiteral("Id"), FAgreementIdString}}),
                        std::dynamic_pointer_cast<NewGetAgreementDelegate>(shared_from_this()));
}

void TermsOfAppointmentViewController::NewGetAgreementFinish(const QVariantMap& reply) {
  // A reply the helper does not accept stops here and leaves the web view and the title as they
  // were.
  if (!ReservationReply::Accepted(reply)) return;
  const QVariant data = reply.value(QStringLiteral("Data"));
  // Data that is not a map counts as an empty map, so Content and Title then read as invalid
  // QVariants.
  const QVariantMap agreement = data.typeId() == QMetaType::QVariantMap ? data.toMap() : QVariantMap();
  // FWebView is a QPointer, so it reads null if the page's views were destroyed while the request
  // was pending.
  if (FWebView) FWebView->ShowContent(agreement.value(QStringLiteral("Content")));
  if (auto main = AppDelegate::SharedMainViewController())
    main->SetMiddleLabelText(platform::TextOf(agreement.value(QStringLiteral("Title"))));
}

void TermsOfAppointmentViewController::NewGetAgreementError(const platform::Error& error) {
  ReservationReply::Failed(error);
}

void TermsOfAppointmentViewController::AgreeButtonDown() {
  const QVariantMap argument{{QStringLiteral("BusinessID"), FMajorTypesBusinessString},
                             {QStringLiteral("Business"), FBusinessIDString}};
  auto main = AppDelegate::SharedMainViewController();
  // Nothing is pushed when the directory makes no screen for the name or when there is no main
  // controller.
  if (auto next = ScreenDirectory::Shared().Make(NextScreenName(), argument); next && main) main->PushViewController(next);
}
