/*
 * Builds the online insurance landing screen: a scroll view that holds a centred advert tile, a
 * caption and one button. viewDidLoad stores the tile's data from Tile() as the only entry of
 * FNewsMutableArray, so index 0 is what both the tile view and the button open. Tapping either one
 * checks the network and then pushes OnlineInsuranceNewViewController with that entry, whose
 * "link" is the current base object's insurer address.
 */
#include "vehicle/OnlineInsuranceHomePageViewController.h"

#include "api/BaseURLObject.h"
#include "api/NetworkVerification.h"
#include "platform/core/Log.h"
#include "platform/core/Values.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "vehicle/FormParts.h"
#include "vehicle/OnlineInsuranceNewViewController.h"
#include "shell/ScreenFeedback.h"

OnlineInsuranceHomePageViewController::OnlineInsuranceHomePageViewController(const QString& nibName)
    : ViewController(nibName) {
  FNewsMutableArray.reserve(1);
}

OnlineInsuranceHomePageViewController::~OnlineInsuranceHomePageViewController() = default;

// The link is read from BaseURLObject each time this is called, so it follows whichever base
// address is current when the page loads.
QVariantMap OnlineInsuranceHomePageViewController::Tile() {
  return QVariantMap{{QStringLiteral("picname"), QStringLiteral("vu保险新广告.jpg")},
                     {QStringLiteral("tipname"), QStringLiteral("vu保险服务在身边")},
                     {QStringLiteral("link"), BaseURLObject::Current()->FVovuURLString()}};
}

void OnlineInsuranceHomePageViewController::LoadView() {
  QSize size = platform::Device::ScreenSize();
  // The main view controller's content area wins over the full screen size, so the page fits under
  // the app's own chrome when that controller exists.
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  FScrollView = new platform::ScrollView(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(FScrollView, QColor(0xef, 0xef, 0xf4));
  const int width = size.width();
  FMainView = new platform::View(QRect(0, 0, width, size.height()));
  // The frame holds the tile at the tile's own size.
  const QSize tile = MainMenuNewsView::DefaultSize();
  // Centred horizontally: for example, a 375-wide view and a 355-wide tile give x = (375 - 355) /
  // 2 = 10.
  FNewView = new platform::View(QRect(QPoint((width - tile.width()) / 2, 0), tile), FMainView);
  // QRect::bottom() is top + height - 1, so the + 1 gives the first row below the tile.
  const int below = FNewView->geometry().bottom() + 1;
  FormParts::Caption(QStringLiteral("交强险、商业险在线投保，保单信息随时查看。"), QRect(15, below + 15, width - 30, 40),
                     FMainView, 14)
      ->SetNumberOfLines(0);
  auto* first = FormParts::ActionButton(QStringLiteral("立即投保"), QRect(15, below + 70, width - 30, 44), FMainView,
                                        [this] { FirstButtonAction(); });
  platform::SetTag(first, kFirstButtonTag);
  // The scroll view is the root view; FMainView is only added to it in viewDidLoad, once its
  // content size is set.
  SetView(FScrollView);
}

void OnlineInsuranceHomePageViewController::viewDidLoad() {
  ScreenFeedback::SetTitle(QStringLiteral("网上投保"));
  // The content size equals FMainView, which is exactly the visible size, so the page does not
  // scroll past its content.
  FScrollView->SetContentSize(FMainView->size());
  platform::AddSubview(FScrollView, FMainView);
  const QVariantMap tile = Tile();
  FNewsMutableArray.append(tile);
  platform::Log(QString::fromUtf8(platform::ToJson(tile)));
  // The array holds a single tile, so 0 is the only valid index.
  FCurrentIDInteger = 0;
  initNewsContent();
}

void OnlineInsuranceHomePageViewController::initNewsContent() {
  FCurrentView = InitNewViewWithNewsID(FCurrentIDInteger);
  FCurrentView->move(0, 0);
  platform::AddSubview(FNewView, FCurrentView);
}

MainMenuNewsView* OnlineInsuranceHomePageViewController::InitNewViewWithNewsID(int newsId) {
  // QVariantList::value returns an invalid QVariant for an index out of range, and its toMap is
  // empty, so the view would get an empty picture name and title rather than failing.
  const QVariantMap tile = FNewsMutableArray.value(newsId).toMap();
  auto* view = new MainMenuNewsView;
  view->setFNewsIDInteger(newsId);
  view->setDelegate(this);
  view->ImageView()->SetImage(platform::Image::Named(platform::TextOf(tile.value(QStringLiteral("picname")))));
  view->TitleLabel()->SetText(platform::TextOf(tile.value(QStringLiteral("tipname"))));
  return view;
}

void OnlineInsuranceHomePageViewController::SelectItemWithNewsID(int newsId) {
  platform::Analytics::Instance().Event(QStringLiteral("OnlineInsurance_VovuAdvertisingID"));
  // A result of -1 is treated as no network; the page is not pushed and only the alert shows.
  if (NetworkVerification::VerificationCurrentNetwork() == -1) {
    ScreenFeedback::Alert(QStringLiteral("请检查您的网络"));
    return;
  }
  auto page = std::make_shared<OnlineInsuranceNewViewController>(
      AppDelegate::GetxibFileNameWithName(QStringLiteral("OnlineInsuranceNewViewController")));
  page->SetNewsData(FNewsMutableArray.value(newsId).toMap());
  ScreenFeedback::Push(page);
}

void OnlineInsuranceHomePageViewController::FirstButtonAction() {
  platform::Analytics::Instance().Event(QStringLiteral("OnlineInsurance_Vovu"));
  // The button opens the same entry as a tap on the tile, so one press logs this event and then
  // the tile's event as well.
  SelectItemWithNewsID(0);
}
