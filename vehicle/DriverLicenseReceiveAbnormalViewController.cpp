/*
 * Shows the abnormal-licence notice. LoadView builds a wrapping info label and a 108-point button
 * view holding two stacked buttons. viewDidLoad fills the label and slides the button view under
 * it. Each button opens the steps page titled with its own action.
 */
#include "vehicle/DriverLicenseReceiveAbnormalViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "vehicle/DriverLicenseReceiveAbnormalHandleDetailsViewController.h"
#include "vehicle/FormParts.h"
#include "shell/ScreenFeedback.h"

namespace {

const char* const kPlaceholder =
    "您的驾驶证目前处于异常状态，暂时无法在手机上办理相关业务。如驾驶证已不再使用，可申请注销绑定；"
    "如驾驶证因记分、审验等原因被锁定，处理完毕后可申请解锁。";

}  // namespace

DriverLicenseReceiveAbnormalViewController::DriverLicenseReceiveAbnormalViewController(const QString& nibName)
    : ViewController(nibName) {}

DriverLicenseReceiveAbnormalViewController::~DriverLicenseReceiveAbnormalViewController() = default;

void DriverLicenseReceiveAbnormalViewController::LoadView() {
  QSize size = platform::Device::ScreenSize();
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, Qt::white);
  FInfoLabel = FormParts::Caption(QString(), QRect(15, 20, size.width() - 30, 20), root, 14);
  FInfoLabel->SetNumberOfLines(0);
  // Holds both buttons, each 44 high, at y 0 and 60, so the pair moves as one when the label's
  // height is known.
  FButtonView = new platform::View(QRect(0, 0, size.width(), 108), root);
  platform::SetTag(FormParts::ActionButton(QStringLiteral("注销绑定"), QRect(15, 0, size.width() - 30, 44), FButtonView,
                                           [this] { WriteOffButton(); }),
                   kWriteOffButtonTag);
  platform::SetTag(FormParts::ActionButton(QStringLiteral("申请解锁"), QRect(15, 60, size.width() - 30, 44), FButtonView,
                                           [this] { UnLockButton(); }),
                   kUnLockButtonTag);
  SetView(root);
}

void DriverLicenseReceiveAbnormalViewController::viewDidLoad() {
  ScreenFeedback::SetTitle(FTipString);
  // The text is fixed and not taken from FTipString, which only titles the screen.
  FInfoLabel->SetText(QString::fromUtf8(kPlaceholder));
  FormParts::FitHeight(FInfoLabel);
  // The view goes 57 points below the label's lower edge: with the label starting at 20 and fitted
  // to 60, bottom() is 79 and the view lands at 137.
  FButtonView->move(0, FInfoLabel->geometry().bottom() + 1 + 57);
}

void DriverLicenseReceiveAbnormalViewController::WriteOffButton() { OpenSteps(QStringLiteral("注销绑定")); }

void DriverLicenseReceiveAbnormalViewController::UnLockButton() { OpenSteps(QStringLiteral("申请解锁")); }

// The title is set before the push because the steps page reads it in its viewDidLoad for both its
// navigation title and its heading.
void DriverLicenseReceiveAbnormalViewController::OpenSteps(const QString& title) {
  auto page = std::make_shared<DriverLicenseReceiveAbnormalHandleDetailsViewController>(
      AppDelegate::GetxibFileNameWithName(QStringLiteral("DriverLicenseReceiveAbnormalHandleDetailsViewController")));
  page->SetTitleString(title);
  ScreenFeedback::Push(page);
}
