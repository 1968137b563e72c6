/*
 * Builds the first-run guide in code. LoadView creates the root view, the paging scroll view, the
 * enter button inside the scroll content and the dots. viewDidLoad then reads the picture list,
 * sizes the content to one screen per name, adds the pictures and moves the button onto the last
 * page, so LoadView's views must exist first. DidEndDecelerating keeps the dots in step with the
 * page the scrolling settles on. The enter button passes its tap to the weakly held delegate when
 * it is still alive.
 */
#include "shell/GuidePageViewController.h"

#include <QVariantList>
#include <algorithm>
#include <cmath>

#include "platform/core/PropertyList.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"

using platform::Device;

namespace {

constexpr int kEnterButtonWidth = 150;
constexpr int kEnterButtonHeight = 40;
constexpr int kEnterButtonBottom = 96;  // from the foot of the screen to the button's top
constexpr int kDotsBottom = 36;
constexpr int kDotsHeight = 20;

// Pads and screens 480 points high use the "@2x.png" pictures; every other screen gets the
// "-568h@2x" ones.
bool IsShortScreen() { return Device::IsPad() || Device::ScreenSize().height() == 480; }

}  // namespace

GuidePageViewController::GuidePageViewController(const QString& nibName) : ViewController(nibName) {}

GuidePageViewController::~GuidePageViewController() { delegate.reset(); }

QStringList GuidePageViewController::GuideNames() {
  QStringList names;
  // When the list resource yields nothing, no names are returned, and viewDidLoad makes no pages.
  if (const auto list = platform::ReadPlist(QString::fromLatin1(kListResource))) {
    for (const QVariant& name : list->toList()) names.append(platform::TextOf(name));
  }
  return names;
}

QString GuidePageViewController::PictureNameFor(const QString& baseName) {
  return IsShortScreen() ? baseName + QStringLiteral("@2x.png") : baseName + QStringLiteral("-568h@2x");
}

// What the nib held: the paging scroll view with the enter button on its first page, and the dots.
void GuidePageViewController::LoadView() {
  const QSize screen = Device::ScreenSize();
  auto* root = new platform::View(QRect(QPoint(0, 0), screen));
  platform::SetBackgroundColor(root, Qt::white);
  SetView(root);

  FStartScrollView = new platform::ScrollView(QRect(QPoint(0, 0), screen), root);
  FStartScrollView->setObjectName(QStringLiteral("FStartScrollView"));
  FStartScrollView->SetShowsHorizontalScrollIndicator(false);
  FStartScrollView->SetShowsVerticalScrollIndicator(false);
  FStartScrollView->SetBounces(false);

  // The button is made without a parent and added to the scroll view, so it scrolls with the
  // pictures. On a 320×568 screen it sits at x 85, y 472.
  FEnterButton = new platform::Button(
      QRect((screen.width() - kEnterButtonWidth) / 2, screen.height() - kEnterButtonBottom, kEnterButtonWidth,
            kEnterButtonHeight));
  FEnterButton->setObjectName(QStringLiteral("FEnterButton"));
  FEnterButton->SetTitle(QStringLiteral("立即体验"));
  FEnterButton->SetTitleFont(platform::BoldSystemFont(17));
  FEnterButton->SetTitleColor(Qt::white);
  platform::SetBackgroundColor(FEnterButton, platform::ColorWithRGB(214, 48, 49));
  platform::SetCornerRadius(FEnterButton, kEnterButtonHeight / 2.0);
  // The action goes through EnterButtonDown, which only forwards to the delegate.
  FEnterButton->AddAction([this] { EnterButtonDown(); });
  platform::AddSubview(FStartScrollView, FEnterButton);

  FPageController =
      new platform::PageControl(QRect(0, screen.height() - kDotsBottom, screen.width(), kDotsHeight), root);
  FPageController->setObjectName(QStringLiteral("FPageController"));
}

void GuidePageViewController::viewDidLoad() {
  const QStringList names = GuideNames();
  const QSize screen = Device::ScreenSize();
  const int count = static_cast<int>(names.size());

  FStartScrollView->SetPagingEnabled(true);
  // The content is one screen width per picture: three names on a 320-point screen give 960.
  FStartScrollView->SetContentSize(QSize(screen.width() * count, screen.height()));
  FStartScrollView->SetDelegate(this);

  FPageControllerAllIndex = count;
  FPageController->SetNumberOfPages(count);
  platform::SetBackgroundColor(FPageController, Qt::transparent);
  FPageController->SetCurrentPage(0);
  FPageController->SetPageIndicatorTintColor(Qt::darkGray);
  FPageController->SetCurrentPageIndicatorTintColor(Qt::red);

  for (int i = 0; i < count; ++i) {
    auto* picture = new platform::ImageView(platform::Image::Named(PictureNameFor(names.at(i))));
    picture->setGeometry(screen.width() * i, 0, screen.width(), screen.height());
    platform::AddSubview(FStartScrollView, picture);
    // Each picture is lowered under the enter button, which was added to the same scroll view
    // first.
    picture->lower();
  }

  // The button keeps its place on the screen, on the last picture.
  FEnterButton->move(FEnterButton->x() + screen.width() * std::max(count - 1, 0), FEnterButton->y());
}

void GuidePageViewController::DidEndDecelerating(platform::ScrollView* scrollView) {
  if (scrollView != FStartScrollView) return;
  const double x = scrollView->ContentOffset().x();
  const double w = scrollView->width();
  // A zero width would divide by zero below.
  if (w <= 0) return;
  // Rounds the offset to the nearest page. With w 320, x 480 gives floor(160/320) + 1 = 1, and x
  // 100 gives floor(-60/320) + 1 = 0.
  FPageController->SetCurrentPage(static_cast<int>(std::floor((x - w / 2) / w)) + 1);
}

void GuidePageViewController::EnterButtonDown() {
  // A delegate that is already gone makes the tap do nothing.
  if (auto user = delegate.lock()) user->EnterButtonDown();
}
