/*
 * Lays out a scrolling detail page from two constant row tables. First come a caption and the
 * owner rows, then a status band holding the vehicle caption, then the vehicle rows. Each row
 * pairs a title and a sample value with the member pointer of its label. PlaceDetailRows returns
 * the y where the next content may start. LoadView builds the views, and viewDidLoad must follow
 * it to install the content and scroll to the band.
 */
#include "vehicle/VehicleInfoReceiveResultViewController.h"

#include "platform/ui/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "vehicle/FormParts.h"

namespace {

constexpr int kRow = 36;

using V = VehicleInfoReceiveResultViewController;
using Row = DetailRow<V>;

// The owner's part, then the status area and the vehicle's own data.
const Row kOwnerRows[] = {
    {"号牌种类", "小型汽车", &V::FPlateTypeLabel}, {"号牌号码", "辽A11110", &V::FPlateNumLabel},
    {"机动车所有人", "张**", &V::FOwnerLabel},     {"住所地址", "Veskor枫原区檀青路**号", &V::FAddressLabel},
    {"联系电话", "138****8000", &V::FPhoneLabel},
};
const Row kVehicleRows[] = {
    {"机动车状态", "正常", &V::FStatus},
    {"使用性质", "非营运", &V::FUseNatureLabel},
    {"车辆型号", "SV7160", &V::FModelLabel},
    {"初次登记日期", "2013-05-20", &V::FRegistrationDateLabel},
    {"检验有效期止", "2017-05-31", &V::FInspectionDateLabel},
    {"强制报废期止", "2099-12-31", &V::FWasteDateLabel},
    {"检验截止日期", "2017-05-31", &V::FInspectionEndLabel},
    {"车辆识别代号", "*************1234", &V::FIdentifierLabel},
    {"发动机号", "******", &V::FEngineLabel},
    {"功率", "80kW", &V::FPowerLabel},
    {"出厂日期", "2013-03-01", &V::FProductiDateLabel},
    {"核定载客", "5人", &V::FPassengersNumLabel},
};

}  // namespace

VehicleInfoReceiveResultViewController::VehicleInfoReceiveResultViewController(const QString& nibName)
    : ViewController(nibName) {}

VehicleInfoReceiveResultViewController::~VehicleInfoReceiveResultViewController() = default;

void VehicleInfoReceiveResultViewController::LoadView() {
  QSize size = platform::Device::ScreenSize();
  // Prefers the main view controller's content size when there is one, and falls back to the
  // screen size otherwise.
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  FScrollView = new platform::ScrollView(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(FScrollView, Qt::white);
  // Height 10 is a placeholder. The view is resized once all rows are placed.
  FMainView = new platform::View(QRect(0, 0, size.width(), 10));
  FormParts::Caption(QStringLiteral("车主信息"), QRect(15, 10, size.width() - 30, 30), FMainView, 16);
  int y = PlaceDetailRows(this, kOwnerRows, FMainView, 40, kRow);
  FStatusView = new platform::View(QRect(0, y + 10, size.width(), 40), FMainView);
  FormParts::Caption(QStringLiteral("车辆信息"), QRect(15, 5, size.width() - 30, 30), FStatusView, 16);
  // Vehicle rows go into FMainView, not the band, starting just below it. QRect::bottom() is top +
  // height - 1, so if owner rows end at 220, the band spans 230 to 269 and the rows start at 270.
  y = PlaceDetailRows(this, kVehicleRows, FMainView, FStatusView->geometry().bottom() + 1, kRow);
  // Leaves a 20-point margin below the last row.
  FMainView->resize(size.width(), y + 20);
  SetView(FScrollView);
}

void VehicleInfoReceiveResultViewController::viewDidLoad() {
  // Content size comes from the final main view size set in LoadView.
  FScrollView->SetContentSize(FMainView->size());
  platform::AddSubview(FScrollView, FMainView);
  // Opens the page scrolled to the status band rather than the top.
  FScrollView->SetContentOffset(QPoint(0, FStatusView->y()));
}
