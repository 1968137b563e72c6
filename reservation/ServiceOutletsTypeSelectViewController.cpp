/*
 * Shows service-outlet categories as a two-column grid of tiles inside a scroll view. LoadView
 * builds the root view and the scroll view. viewDidLoad sets the title and sends the category
 * request with this controller as its delegate. getStationCategoryFinish builds one tile per
 * category; each tile is covered by an invisible button whose tag is the category Id and whose
 * title is the category name. A tap reads those two values and pushes a
 * ServiceOutletsListViewController for that category.
 */
#include "reservation/ServiceOutletsTypeSelectViewController.h"

#include "reservation/ReservationPageSize.h"
#include "reservation/ServiceOutletsListViewController.h"
#include "platform/core/Log.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/WebImageLoader.h"
#include "shell/ScreenFeedback.h"

ServiceOutletsTypeSelectViewController::ServiceOutletsTypeSelectViewController(const QString& nibName)
    : platform::ViewController(nibName) {}

void ServiceOutletsTypeSelectViewController::LoadView() {
  const QSize size = ReservationPageSize();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, platform::ColorWithString(QStringLiteral("#f2f2f2")));
  scrollview = new platform::ScrollView(QRect(QPoint(0, 0), size), root);
  SetView(root);
}

void ServiceOutletsTypeSelectViewController::viewDidLoad() {
  ScreenFeedback::SetTitle(QStringLiteral("服务网点"));
  createRequest();
}

void ServiceOutletsTypeSelectViewController::createRequest() {
  // The request asks for the "category" parameter. shared_from_this needs this controller to
  // already be owned by a shared_ptr when the request is sent.
  GetStationCategory::Send({{QStringLiteral("param"), QVariantList{QStringLiteral("category")}}},
                           std::static_pointer_cast<ServiceOutletsTypeSelectViewController>(shared_from_this()));
}

void ServiceOutletsTypeSelectViewController::getStationCategoryFinish(const QVariantMap& reply) {
  // If the scroll view is gone by the time the reply arrives, nothing is built.
  if (!scrollview) return;
  const QVariantList categories = reply.value(QStringLiteral("data")).toList();
  for (int i = 0; i < categories.size(); ++i) {
    const QVariantMap category = categories[i].toMap();
    const QString title = platform::TextOf(category.value(QStringLiteral("Title")));
    // Column i % 2 and row i / 2 give a 135-point pitch: 105-point tiles with 30-point gaps. For
    // example, i = 3 lands at x 175, y 155.
    auto* tile = new platform::View(QRect(40 + 135 * (i % 2), 20 + 135 * (i / 2), kTileSide, kTileSide));
    platform::SetBackgroundColor(tile, Qt::white);
    platform::SetCornerRadius(tile, 6);
    auto* image = new platform::ImageView(QRect(25, 14, 55, 55), tile);
    platform::SetTag(image, kTileImageTag);
    image->SetContentMode(platform::ContentMode::ScaleAspectFit);
    // The icon loads only when IconPath is not null; otherwise the image view stays empty.
    if (!platform::IsNull(category.value(QStringLiteral("IconPath"))))
      WebImageLoader::setWebImage(image, platform::TextOf(category.value(QStringLiteral("IconPath"))), platform::Image(),
                                  QStringLiteral("ServiceOutletsImage"));
    auto* label = new platform::Label(QRect(0, 72, kTileSide, 24), tile);
    platform::SetTag(label, kTileLabelTag);
    label->SetText(title);
    label->SetTextAlignment(Qt::AlignCenter);
    label->SetFont(platform::SystemFont(14));
    // The button is added last and spans the whole tile, so it sits over the image and label and
    // receives the taps.
    auto* button = new platform::Button(QRect(0, 0, kTileSide, kTileSide), tile);
    // The tile's button carries the category number as its tag, its name as its (unseen) title.
    platform::SetTag(button, platform::IntValue(category.value(QStringLiteral("Id"))));
    button->SetTitle(title);
    // The title is kept but drawn transparent, so it carries the name for actionBtnClicked without
    // showing.
    button->SetTitleColor(Qt::transparent);
    button->AddAction([this, button] { actionBtnClicked(button); });
    platform::AddSubview(scrollview, tile);
  }
  // The height covers the top of the last row plus 125 points (the 20-point top margin plus a
  // 105-point tile). With 5 categories, last is 4, giving 135 * 2 + 125 = 395. With no categories
  // the height is one tile side.
  const int last = static_cast<int>(categories.size()) - 1;
  scrollview->SetContentSize(QSize(320, last < 0 ? kTileSide : 135 * (last / 2) + 125));
}

void ServiceOutletsTypeSelectViewController::actionBtnClicked(platform::Button* button) {
  auto list = std::make_shared<ServiceOutletsListViewController>(
      AppDelegate::GetxibFileNameWithName(QStringLiteral("ServiceOutletsListViewController")));
  // Tag and title were set in getStationCategoryFinish and hold the category Id and name.
  list->SetFStationType(platform::Tag(button));
  list->SetFStationName(button->Title());
  platform::Log(QStringLiteral("%1 %2").arg(platform::Tag(button)).arg(button->Title()));
  ScreenFeedback::Push(list);
}
