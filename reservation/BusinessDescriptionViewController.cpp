/*
 * Builds the service description page and runs its single detail request. SetBusinessID stores the
 * four ids before the page loads. LoadView lays out the title label, the web view and the reserve
 * button over a grey root. viewDidLoad titles the main screen, shows the service title and sends
 * the detail request for the stored service id; an accepted reply fills the web view. The reserve
 * button pushes a new terms page, handing it the category, service and terms ids.
 */
#include "reservation/BusinessDescriptionViewController.h"

#include "reservation/ReservationPageSize.h"
#include "reservation/ReservationReply.h"
#include "reservation/ReservationWebView.h"
#include "reservation/TermsOfAppointmentViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"

namespace {
// The title strip and the footer frame the web view, which takes the height between them: on a
// 600-high page it starts at y 44 and is 496 high, and the 40-high button sits at y 550, leaving
// 10 below it.
constexpr int kTitleHeight = 44;
constexpr int kFootHeight = 60;
}  // namespace

BusinessDescriptionViewController::BusinessDescriptionViewController(const QString& nibName)
    : platform::ViewController(nibName) {}

// Call this before viewDidLoad, which reads the service title and service id; the reserve button
// later reads the category and terms id.
void BusinessDescriptionViewController::SetBusinessID(const QString& category, const QString& service,
                                                      const QString& tipName, const QString& agreementId) {
  FMajorTypesBusinessString = category;
  FBusinessIDString = service;
  FTipNameString = tipName;
  FAgreementIdString = agreementId;
}

void BusinessDescriptionViewController::LoadView() {
  const QSize size = ReservationPageSize();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, PublicFunction::GetColorWithString(QStringLiteral("#f2f2f2")));
  FTipLabel = new platform::Label(QRect(15, 0, size.width() - 30, kTitleHeight), root);
  FTipLabel->SetFont(platform::SystemFont(17));
  FTipLabel->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#3CA3F7")));
  FWebView = new ReservationWebView(QRect(10, kTitleHeight, size.width() - 20, size.height() - kTitleHeight - kFootHeight), root);
  auto* reserve = new platform::Button(QRect(20, size.height() - kFootHeight + 10, size.width() - 40, 40), root);
  platform::SetTag(reserve, kReserveButtonTag);
  platform::SetBackgroundColor(reserve, PublicFunction::GetColorWithString(QStringLiteral("#fe5000")));
  platform::SetCornerRadius(reserve, 4);
  reserve->SetTitle(QStringLiteral("我要预约"));
  reserve->SetTitleColor(Qt::white);
  reserve->SetTitleFont(platform::SystemFont(18));
  reserve->AddAction([this] { ReservationButtonDown(); });
  SetView(root);
}

void BusinessDescriptionViewController::viewDidLoad() {
  // Without a main screen the page title is left unset and loading goes on.
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("详情"));
  FTipLabel->SetText(FTipNameString);
  ReservationReply::Begin(QStringLiteral("正在读取数据..."));
  // The service id is merged with the user's fields by WithUser, and this controller is the reply
  // delegate through shared_from_this, so it must already be owned by a std::shared_ptr when it
  // loads.
  GetDetailByServiceId::Send(ReservationReply::WithUser({{QStringLiteral("serviceId"), FBusinessIDString}}),
                             std::static_pointer_cast<BusinessDescriptionViewController>(shared_from_this()));
}

void BusinessDescriptionViewController::GetDetailByServiceIdFinish(const QVariantMap& reply) {
  // A reply that ReservationReply::Accepted refuses leaves the web view as it was; a web view
  // already destroyed is skipped, since the QPointer is then null.
  if (!ReservationReply::Accepted(reply)) return;
  if (FWebView) FWebView->ShowContent(reply.value(QStringLiteral("Content")));
}

void BusinessDescriptionViewController::GetDetailByServiceIdError(const platform::Error& error) {
  ReservationReply::Failed(error);
}

void BusinessDescriptionViewController::ReservationButtonDown() {
  // Each press builds a new terms page; the service title is not passed on to it.
  auto terms = std::make_shared<TermsOfAppointmentViewController>(
      AppDelegate::GetxibFileNameWithName(QStringLiteral("TermsOfAppointmentViewController")));
  terms->SetBusinessID(FMajorTypesBusinessString, FBusinessIDString, FAgreementIdString);
  if (auto main = AppDelegate::SharedMainViewController()) main->PushViewController(terms);
}
