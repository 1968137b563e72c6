/*
 * Builds the sliding menu: a grid of fifteen text buttons, three per row, inside a scroll view on
 * a dark background. Every button currently opens the same "under development" alert. Each
 * button's objectName is the action name, in the order ActionNames returns.
 */
#include "shell/SlidingMenuViewController.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/PublicFunction.h"

namespace {

struct MenuItem {
  const char* action;
  const char* title;
};

const MenuItem kItems[] = {
    {"PhoneButtonDown", "常用电话"},       {"HomeButtonDown", "我的家"},
    {"AlarmButtonDown", "报警求助"},       {"RealTimeTrafficButtonDown", "实时路况"},
    {"FourSShopButtonDown", "4S店"},        {"CityIntroductionButtonDown", "城市介绍"},
    {"FinanceAndInsuranceButtonDown", "金融保险"}, {"MyNeighborhoodButtonDown", "我的周边"},
    {"RailTransportButtonDown", "轨道交通"}, {"AircraftButtonDown", "航班"},
    {"TrainButtonDown", "火车"},            {"PublicTransitButtonDown", "公交"},
    {"SportsButtonDown", "运动"},           {"CheyouButtonDown", "车友"},
    {"MoreButtonDown", "更多"},
};

constexpr int kColumns = 3;
constexpr int kCellWidth = 90;
constexpr int kCellHeight = 90;
constexpr int kContentHeight = 502;

}  // namespace

SlidingMenuViewController::SlidingMenuViewController(const QString& nibName) : platform::ViewController(nibName) {}

SlidingMenuViewController::~SlidingMenuViewController() = default;

QStringList SlidingMenuViewController::ActionNames() {
  QStringList names;
  // Same order as the grid, which lays out kItems by index.
  for (const MenuItem& item : kItems) names.append(QString::fromLatin1(item.action));
  return names;
}

void SlidingMenuViewController::LoadView() {
  auto* view = new platform::View(QRect(QPoint(0, 0), platform::Device::ScreenSize()));
  platform::SetBackgroundColor(view, PublicFunction::GetColorWithString(QStringLiteral("#2B3440")));
  // 3 × 90 = 270 pixels wide. The height is provisional until viewDidLoad.
  FButtonScrollView = new platform::ScrollView(QRect(0, 0, kColumns * kCellWidth, kContentHeight), view);
  int index = 0;
  for (const MenuItem& item : kItems) {
    auto* button = new platform::Button(
        QRect((index % kColumns) * kCellWidth, (index / kColumns) * kCellHeight + 10, kCellWidth, kCellHeight - 20));
    button->setObjectName(QString::fromLatin1(item.action));
    button->SetTitle(QString::fromUtf8(item.title));
    button->SetTitleColor(Qt::white);
    button->SetTitleFont(platform::SystemFont(14));
    button->AddAction([this] { ShowFunctionUnderDevelopment(); });
    // Buttons are built without a parent and attached here.
    platform::AddSubview(FButtonScrollView, button);
    ++index;
  }
  SetView(view);
}

void SlidingMenuViewController::viewDidLoad() {
  // Moves the menu to y 66 and makes it the screen height minus 64.
  FButtonScrollView->setGeometry(0, 66, FButtonScrollView->width(), platform::Device::ScreenSize().height() - 64);
  // Width 0 with height 502 makes the content scroll vertically only.
  FButtonScrollView->SetContentSize(QSize(0, kContentHeight));
}

void SlidingMenuViewController::ShowFunctionUnderDevelopment() {
  auto* alert = new platform::AlertView(QStringLiteral("提示"), QStringLiteral("功能开发中，敬请期待......"), nullptr,
                                        {QStringLiteral("确定")});
  alert->Show();
}
