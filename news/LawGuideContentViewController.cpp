/*
 * Shows one guide item. LoadView builds a title label, an HTML view and two buttons at the foot.
 * viewDidLoad fills the title from the item map, and ShowItemWithData loads its Content and
 * decides which buttons show. SetLawGuideData must run before viewDidLoad, since both read the
 * stored map. The navigation button pushes the outlets list. The reservation button pushes the
 * booking terms for a logged-in user and otherwise shows only the login prompt.
 */
#include "news/LawGuideContentViewController.h"

#include "account/login/UserInformationObject.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "platform/web/HtmlView.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"
#include "shell/ScreenDirectory.h"

const char* const LawGuideContentViewController::kNoDetailsText = "该指南还没有添加详情";

namespace {

// Both foot buttons share this style: a white 15-point title on a blue background with 4-point
// rounded corners, parented to root.
platform::Button* MakeButton(QWidget* root, const QRect& frame, const QString& title) {
  auto* button = new platform::Button(frame, root);
  button->SetTitle(title);
  button->SetTitleColor(Qt::white);
  button->SetTitleFont(platform::SystemFont(15));
  platform::SetBackgroundColor(button, platform::ColorWithString(QStringLiteral("#3CA3F7")));
  platform::SetCornerRadius(button, 4);
  return button;
}

}  // namespace

LawGuideContentViewController::LawGuideContentViewController(const QString& nibName) : platform::ViewController(nibName) {}

LawGuideContentViewController::~LawGuideContentViewController() = default;

platform::Label* LawGuideContentViewController::FTipLabel() const { return fTipLabel_; }
platform::Button* LawGuideContentViewController::FNavigationButton() const { return fNavigationButton_; }
platform::Button* LawGuideContentViewController::FReservationButton() const { return fReservationButton_; }
platform::HtmlView* LawGuideContentViewController::webview() const { return webview_; }

void LawGuideContentViewController::SetLawGuideData(const QVariantMap& item, const QString& lawTypeString) {
  fLawGuideDict_ = item;
  fLawTypeString_ = lawTypeString;
}

// The page as its nib laid it out: title, text, and the two buttons side by side at the foot.
void LawGuideContentViewController::LoadView() {
  const QSize screen = platform::Device::ScreenSize();
  auto* root = new platform::View(QRect(QPoint(0, 0), screen));
  platform::SetBackgroundColor(root, Qt::white);
  fTipLabel_ = new platform::Label(QRect(15, 10, screen.width() - 30, 40), root);
  fTipLabel_->SetFont(platform::BoldSystemFont(18));
  fTipLabel_->SetNumberOfLines(2);
  // The buttons sit 124 points above the screen's bottom. On a 568-high screen that is y 444, and
  // the HTML view then runs from y 55 to 10 points above them: 444 - 55 - 10 = 379 high.
  const int buttonsTop = screen.height() - 64 - 60;
  webview_ = new platform::HtmlView(root);
  webview_->setGeometry(10, 55, screen.width() - 20, buttonsTop - 55 - 10);
  fNavigationButton_ = MakeButton(root, QRect(25, buttonsTop, 125, 40), QStringLiteral("服务网点"));
  // The reservation button is right-aligned with a 25-point margin: on a 320-wide screen its x is
  // 320 - 25 - 125 = 170.
  fReservationButton_ = MakeButton(root, QRect(screen.width() - 25 - 125, buttonsTop, 125, 40), QStringLiteral("预约办理"));
  fNavigationButton_->AddAction([this] { NavigationButtonDown(); });
  fReservationButton_->AddAction([this] { ReservationButtonDown(); });
  SetView(root);
}

void LawGuideContentViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("详情"));
  fTipLabel_->SetText(platform::TextOf(fLawGuideDict_.value(QStringLiteral("Title"))));
  fTipLabel_->SetTextColor(platform::ColorWithString(QStringLiteral("#4B5866")));
  ShowItemWithData();
}

void LawGuideContentViewController::ShowItemWithData() {
  const QVariant content = fLawGuideDict_.value(QStringLiteral("Content"));
  // A missing key gives an invalid QVariant and a present null value is caught by IsNull; either
  // way the fixed notice is shown instead.
  if (!content.isValid() || platform::IsNull(content)) {
    // No details yet: said in the page; the buttons stay as laid out.
    webview_->LoadHTMLString(QStringLiteral("<p>%1</p>").arg(QString::fromUtf8(kNoDetailsText)));
    return;
  }
  webview_->LoadHTMLString(PublicFunction::ProcessWebviewText(platform::TextOf(content)));
  // x centres a button of the reservation button's width in the view: 320 wide and 125 wide gives
  // 97. Both buttons are 125 wide, so the same x centres either of them.
  const int x = (View()->width() - fReservationButton_->width()) / 2;
  // When only one of Navigate and Booking is true, the remaining button moves to x; when both are
  // false, both buttons hide.
  if (platform::BoolValue(fLawGuideDict_.value(QStringLiteral("Navigate")))) {
    fNavigationButton_->show();
  } else {
    fNavigationButton_->hide();
    fReservationButton_->move(x, fReservationButton_->y());
  }
  if (platform::BoolValue(fLawGuideDict_.value(QStringLiteral("Booking")))) {
    fReservationButton_->show();
  } else {
    fReservationButton_->hide();
    fNavigationButton_->move(x, fNavigationButton_->y());
  }
}

void LawGuideContentViewController::NavigationButtonDown() {
  auto main = AppDelegate::SharedMainViewController();
  const QVariantMap argument{{QStringLiteral("FBuss"), platform::TextOf(fLawGuideDict_.value(QStringLiteral("Id")))},
                             {QStringLiteral("FStationName"), platform::TextOf(fLawGuideDict_.value(QStringLiteral("Title")))}};
  // The outlets screen is made by name from the item's Id and Title. It is pushed only when both
  // the screen and the main controller exist.
  if (auto outlets = ScreenDirectory::Shared().Make(QStringLiteral("ServiceOutletsListViewController"), argument); outlets && main)
    main->PushViewController(outlets);
}

void LawGuideContentViewController::ReservationButtonDown() {
  auto main = AppDelegate::SharedMainViewController();
  auto app = AppDelegate::Shared();
  // Each link of the chain is checked, so a missing app or user object counts as not logged in.
  const bool loggedIn = app && app->FUserInformationObject && app->FUserInformationObject->GetIsLogin();
  if (!loggedIn) {
    if (main) main->SetPromptDialogBoxType(LoginPromptView);
    return;
  }
  // BusinessID is the category number given in SetLawGuideData, and AgreementId goes as an empty
  // string.
  const QVariantMap argument{{QStringLiteral("BusinessID"), fLawTypeString_},
                             {QStringLiteral("Business"), platform::TextOf(fLawGuideDict_.value(QStringLiteral("Id")))},
                             {QStringLiteral("AgreementId"), QString()}};
  if (auto terms = ScreenDirectory::Shared().Make(QStringLiteral("TermsOfAppointmentViewController"), argument); terms && main)
    main->PushViewController(terms);
}
