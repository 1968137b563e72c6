/*
 * Shows a licence details page from a fixed table of sample rows. LoadView lays the rows and an
 * abnormal-handling button onto a main view sized to fit them. viewDidLoad gives that size to the
 * scroll view as its content before adding the view, so the page scrolls when it is taller than
 * the screen.
 */
#include "vehicle/DriverLicenseReceiveViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "vehicle/DriverLicenseReceiveAbnormalViewController.h"
#include "vehicle/FormParts.h"
#include "shell/ScreenFeedback.h"

namespace {

using D = DriverLicenseReceiveViewController;

// Each row pairs a caption and a sample value with the member that receives its value label; the
// order here is the order on screen.
const DetailRow<D> kRows[] = {
    {"姓名", "张**", &D::FNameLabel},
    {"证件类型", "居民身份证", &D::FIDTypeLabel},
    {"证件号码", "9901**********1234", &D::FIDNumLabel},
    {"档案编号", "9901********", &D::FFileNumLabel},
    {"初次领证日期", "2008-06-18", &D::FCollarDateLabel},
    {"准驾车型", "C1", &D::FQuasiDrivingLabel},
    {"住所地址", "Veskor石苑区栖梧路**号", &D::FAddressLabel},
    {"联系电话", "138****8000", &D::FPhoneLabel},
    {"驾驶证状态", "正常", &D::FStatusLabel},
    {"累积记分", "0", &D::FCumulativeLabel},
    {"换证日期", "2014-06-18", &D::FReplacement},
    {"下次体检日期", "2020-06-18", &D::FExaminationDateLabel},
    {"清分日期", "2016-06-18", &D::FClearDateLabel},
    {"有效期止", "2024-06-18", &D::FFactualDate},
    {"从业资格", "无", &D::FQualificationsLabel},
};

}  // namespace

DriverLicenseReceiveViewController::DriverLicenseReceiveViewController(const QString& nibName) : ViewController(nibName) {}

DriverLicenseReceiveViewController::~DriverLicenseReceiveViewController() = default;

void DriverLicenseReceiveViewController::LoadView() {
  QSize size = platform::Device::ScreenSize();
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  FScrollView = new platform::ScrollView(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(FScrollView, Qt::white);
  // Made without a parent; it joins the scroll view only in viewDidLoad.
  FMainView = new platform::View(QRect(0, 0, size.width(), 10));
  // With 15 rows of 36 points starting at 10, y is 550; the button then spans 570 to 614 and the
  // main view ends at 634, 20 points below it.
  const int y = PlaceDetailRows(this, kRows, FMainView, 10);
  auto* button = FormParts::ActionButton(QStringLiteral("驾驶证异常处理"), QRect(15, y + 20, size.width() - 30, 44), FMainView,
                                         [this] { Button(); });
  platform::SetTag(button, kAbnormalButtonTag);
  FMainView->resize(size.width(), y + 84);
  SetView(FScrollView);
}

void DriverLicenseReceiveViewController::viewDidLoad() {
  ScreenFeedback::SetTitle(FTipString);
  FScrollView->SetContentSize(FMainView->size());
  platform::AddSubview(FScrollView, FMainView);
}

void DriverLicenseReceiveViewController::Button() {
  // Opened without a title.
  ScreenFeedback::Push(std::make_shared<DriverLicenseReceiveAbnormalViewController>(
      AppDelegate::GetxibFileNameWithName(QStringLiteral("DriverLicenseReceiveAbnormalViewController"))));
}
