/*
 * Shows the handling steps for one action. LoadView places a bold title, a wrapping step text and
 * a telephone button. viewDidLoad, which needs the title set beforehand, fills the texts and moves
 * the button under the fitted step text.
 */
#include "vehicle/DriverLicenseReceiveAbnormalHandleDetailsViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "vehicle/FormParts.h"
#include "shell/ScreenFeedback.h"

namespace {

const char* const kSteps =
    "1. 携带本人身份证明和驾驶证到就近车管分所；\n"
    "2. 在业务窗口填写申请表；\n"
    "3. 工作人员核对信息后办理；\n"
    "4. 办理完成后可在手机上重新查询。";

}  // namespace

DriverLicenseReceiveAbnormalHandleDetailsViewController::DriverLicenseReceiveAbnormalHandleDetailsViewController(
    const QString& nibName)
    : ViewController(nibName) {}

DriverLicenseReceiveAbnormalHandleDetailsViewController::~DriverLicenseReceiveAbnormalHandleDetailsViewController() = default;

void DriverLicenseReceiveAbnormalHandleDetailsViewController::LoadView() {
  QSize size = platform::Device::ScreenSize();
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, Qt::white);
  FTitleLabel = FormParts::Caption(QString(), QRect(15, 15, size.width() - 30, 30), root, 16);
  FTitleLabel->SetFont(platform::BoldSystemFont(16));
  FContentLabel = FormParts::Caption(QString(), QRect(15, 55, size.width() - 30, 20), root, 14);
  FContentLabel->SetNumberOfLines(0);
  // Created at y 0, because its real place depends on the step text's height, which is known only
  // in viewDidLoad.
  FButton = FormParts::ActionButton(QStringLiteral("电话咨询"), QRect(15, 0, size.width() - 30, 44), root, [this] { PhoneButton(); });
  SetView(root);
}

void DriverLicenseReceiveAbnormalHandleDetailsViewController::viewDidLoad() {
  ScreenFeedback::SetTitle(FTitileString);
  FTitleLabel->SetText(QStringLiteral("%1步骤").arg(FTitileString));
  FContentLabel->SetText(QString::fromUtf8(kSteps));
  FormParts::FitHeight(FContentLabel);
  // bottom() is the last pixel row, so +1 is the label's lower edge and the button sits 48 points
  // below it; for a label from 55 to 134 the button lands at 183.
  FButton->move(FButton->x(), FContentLabel->geometry().bottom() + 1 + 48);
}
