/*
 * Shows a numbered list of outlets, either for one station category fetched by category id or for
 * one service-guide business fetched by business string; each row opens that station's map.
 * viewDidLoad picks the request, and both replies pass through StationsArrived into
 * FBusinessStationArray, which backs the table. The chosen row is kept in lastIndex and drawn by
 * ShowChosen, which swaps the two stacked marks of the cell that NewOutletCell builds. While this
 * page is the main controller's ShowDelegate, ViewControllerWillShowViewController rebuilds the
 * title bar button. From the list that button opens the all-stations map, and from that map it
 * returns to the list.
 */
#include "reservation/ServiceOutletsListViewController.h"

#include "reservation/ReservationPageSize.h"
#include "reservation/ServiceOutletsMapListViewController.h"
#include "platform/core/Log.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/ScreenDirectory.h"
#include "shell/ScreenFeedback.h"

namespace {

const QString kCellIdentifier = QStringLiteral("ServiceOutletsListTableViewCell");
const QColor kDarkGrey(0x55, 0x55, 0x55);

// Builds one reusable row. CellForRow and ShowChosen find its parts only through the tags set
// here, so a tag change must be made in both places.
platform::TableViewCell* NewOutletCell(int width) {
  using Page = ServiceOutletsListViewController;
  auto* cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, kCellIdentifier);
  cell->resize(width, Page::kRowHeight);
  platform::SetBackgroundColor(cell, Qt::transparent);
  cell->SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
  // The number sits centred in a round mark, grey until chosen, orange when chosen; the mark's
  // picture is square, so is its view.
  const QRect markFrame(15, (Page::kRowHeight - 30) / 2, 30, 30);
  const struct {
    int tag;
    const char* image;
  } marks[] = {{Page::kPlainMarkTag, "办事指南-列表页序号图标背景-默认.png"}, {Page::kChosenMarkTag, "办事指南-列表页序号图标背景-点击.png"}};
  // Both marks share one frame and only their visibility changes; the plain mark starts shown and
  // the chosen one hidden.
  for (const auto& mark : marks) {
    auto* view = new platform::ImageView(markFrame, cell->ContentView());
    platform::SetTag(view, mark.tag);
    view->SetImage(platform::Image::Named(QString::fromUtf8(mark.image)));
    view->setVisible(mark.tag == Page::kPlainMarkTag);
  }
  // Added after the marks so the number is drawn on top of whichever mark is visible.
  auto* number = new platform::Label(markFrame, cell->ContentView());
  platform::SetTag(number, Page::kNumberTag);
  number->SetTextAlignment(Qt::AlignCenter);
  number->SetTextColor(Qt::white);
  number->SetFont(platform::BoldSystemFont(14));
  auto* name = new platform::Label(QRect(60, 0, width - 80, Page::kRowHeight), cell->ContentView());
  platform::SetTag(name, Page::kNameTag);
  name->SetFont(platform::SystemFont(16));
  name->SetTextColor(kDarkGrey);
  // A one-point line on the row's last pixel row takes the place of the table's separators, which
  // viewDidLoad turns off.
  auto* line = new platform::View(QRect(0, Page::kRowHeight - 1, width, 1), cell->ContentView());
  platform::SetBackgroundColor(line, platform::ColorWithString(QStringLiteral("#E5E5E5")));
  return cell;
}

}  // namespace

ServiceOutletsListViewController::ServiceOutletsListViewController(const QString& nibName) : platform::ViewController(nibName) {}

// ShowDelegate is a weak reference, so by the time this destructor runs any pointer it held to
// this page has already expired and is cleared here. A pointer to another live page is left alone.
ServiceOutletsListViewController::~ServiceOutletsListViewController() {
  auto main = AppDelegate::SharedMainViewController();
  if (main && main->ShowDelegate.expired()) main->ShowDelegate.reset();
}

void ServiceOutletsListViewController::LoadView() {
  const QSize size = ReservationPageSize();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, Qt::white);
  FServiceOutletsListTableView = new platform::TableView(QRect(QPoint(0, 0), size), platform::TableViewStyle::Plain, root);
  SetView(root);
}

void ServiceOutletsListViewController::viewDidLoad() {
  ScreenFeedback::SetTitle(FStationName);
  // Registering here routes the main controller's page-change notices to
  // ViewControllerWillShowViewController. shared_from_this requires that a shared_ptr already owns
  // the page when it loads.
  if (auto main = AppDelegate::SharedMainViewController())
    main->ShowDelegate = std::static_pointer_cast<ServiceOutletsListViewController>(shared_from_this());
  FServiceOutletsListTableView->SetDataSource(this);
  FServiceOutletsListTableView->SetDelegate(this);
  FServiceOutletsListTableView->SetSeparatorStyle(platform::TableViewSeparatorStyle::None);
  // -1 means no row is chosen, and CellForRow then leaves each cell's marks as they are.
  lastIndex = -1;
  ScreenFeedback::StartLoading(QStringLiteral("正在读取数据..."));
  // SetFBuss sets mode 2. Any other value, including the default 1, fetches by category.
  if (ItemTypeIneger == 2) {
    GetServiceWithBuessID();
  } else {
    createRequest();
  }
}

void ServiceOutletsListViewController::createRequest() {
  // The category id is sent as a one-element string list, so type 5 gives {"param": ["5"]}.
  GetStationCategory::Send({{QStringLiteral("param"), QVariantList{QString::number(FStationTypeInteger)}}},
                           std::static_pointer_cast<ServiceOutletsListViewController>(shared_from_this()));
}

void ServiceOutletsListViewController::GetServiceWithBuessID() {
  GetServiceWithBuessID::Send(FBussString, std::static_pointer_cast<ServiceOutletsListViewController>(shared_from_this()));
}

void ServiceOutletsListViewController::StationsArrived(const QVariantMap& reply) {
  platform::Log(QStringLiteral("网点列表 %1 个").arg(reply.value(QStringLiteral("data")).toList().size()));
  ScreenFeedback::EndLoading();
  // Rows are appended, not replaced, so a second reply adds to the list, and a reply without a
  // "data" list adds nothing. The QPointer becomes null once the table widget is gone, which skips
  // the reload.
  FBusinessStationArray += reply.value(QStringLiteral("data")).toList();
  if (FServiceOutletsListTableView) FServiceOutletsListTableView->ReloadData();
}

// Both error handlers only hide the loading indicator, leaving the list empty and showing no
// message.
void ServiceOutletsListViewController::getStationCategoryError(const platform::Error&) { ScreenFeedback::EndLoading(); }

void ServiceOutletsListViewController::GetServiceWithBuessIDError(const platform::Error&) { ScreenFeedback::EndLoading(); }

int ServiceOutletsListViewController::NumberOfRowsInSection(platform::TableView*, int) {
  return static_cast<int>(FBusinessStationArray.size());
}

void ServiceOutletsListViewController::ShowChosen(platform::TableViewCell* cell, bool chosen) {
  // A null cell is ignored, so callers may pass the table's lookup result unchecked.
  if (!cell) return;
  platform::ViewWithTag(cell, kPlainMarkTag)->setVisible(!chosen);
  platform::ViewWithTag(cell, kChosenMarkTag)->setVisible(chosen);
  platform::ViewWithTag<platform::Label>(cell, kNameTag)
      ->SetTextColor(chosen ? platform::ColorWithString(QStringLiteral("#FF6633")) : kDarkGrey);
}

platform::TableViewCell* ServiceOutletsListViewController::CellForRow(platform::TableView* table, platform::IndexPath indexPath) {
  platform::TableViewCell* cell = table->DequeueReusableCell(kCellIdentifier);
  if (!cell) cell = NewOutletCell(table->width());
  // Once a row has been chosen, a reused cell gets its marks reset to match lastIndex, so it does
  // not carry the chosen look onto another row.
  if (lastIndex >= 0) ShowChosen(cell, indexPath.row == lastIndex);
  // An index past the end gives an empty map and so an empty title.
  const QVariantMap station = FBusinessStationArray.value(indexPath.row).toMap();
  platform::ViewWithTag<platform::Label>(cell, kNameTag)->SetText(platform::TextOf(station.value(QStringLiteral("Title"))));
  // Numbers are 1-based, so row 0 shows "1".
  platform::ViewWithTag<platform::Label>(cell, kNumberTag)->SetText(QString::number(indexPath.row + 1));
  return cell;
}

int ServiceOutletsListViewController::HeightForRow(platform::TableView*, platform::IndexPath) { return kRowHeight; }

void ServiceOutletsListViewController::DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) {
  // The previous row is unmarked before lastIndex moves; if its cell comes back null, ShowChosen
  // ignores it.
  if (lastIndex >= 0) ShowChosen(table->CellForRow({0, lastIndex}), false);
  lastIndex = indexPath.row;
  ShowChosen(table->CellForRow(indexPath), true);
  // The station dictionary itself is handed to the directory's station map page.
  ScreenFeedback::Push(ScreenDirectory::Shared().Make(QStringLiteral("ServiceStationMapViewController"),
                                                      FBusinessStationArray.value(indexPath.row)));
}

void ServiceOutletsListViewController::ClickShowMapListViewController() {
  auto map = std::make_shared<ServiceOutletsMapListViewController>(
      AppDelegate::GetxibFileNameWithName(QStringLiteral("ServiceOutletsMapListViewController")));
  // The map page gets the whole list, including stations without a position, and skips those
  // itself.
  map->SetServiceOutletsData(FBusinessStationArray);
  ScreenFeedback::Push(map);
}

void ServiceOutletsListViewController::ViewControllerWillShowViewController(const std::shared_ptr<platform::ViewController>& shown) {
  auto main = AppDelegate::SharedMainViewController();
  if (!main) return;
  QWidget* right = main->FRightButtonView();
  // The area is emptied first so buttons never stack. For any other page type the method returns
  // below and leaves the area empty.
  platform::RemoveAllSubviews(right);
  QString imageName;
  std::function<void()> action;
  // The actions hold only a weak pointer, so the button does not keep a page alive, and a tap
  // after that page is gone does nothing.
  std::weak_ptr<platform::ViewController> weak = shown;
  if (std::dynamic_pointer_cast<ServiceOutletsListViewController>(shown)) {
    imageName = QStringLiteral("办事指南-网点导航-标题栏站点地图图标.png");
    action = [weak] {
      if (auto list = std::dynamic_pointer_cast<ServiceOutletsListViewController>(weak.lock())) list->ClickShowMapListViewController();
    };
  } else if (std::dynamic_pointer_cast<ServiceOutletsMapListViewController>(shown)) {
    imageName = QStringLiteral("办事指南-网点导航-标题栏站点列表图标.png");
    action = [weak] {
      if (auto map = std::dynamic_pointer_cast<ServiceOutletsMapListViewController>(weak.lock())) map->ClickMapListViewControllerBack();
    };
  } else {
    return;
  }
  const platform::Image image = platform::Image::Named(imageName);
  // The button is half the image's pixel size and centred in the area. For example, an 88 by 60
  // image in a 100 by 64 area gives a 44 by 30 button at (28, 17).
  const QSize half = image.Pixels().size() / 2;
  auto* button = new platform::Button(
      QRect(QPoint((right->width() - half.width()) / 2, (right->height() - half.height()) / 2), half), right);
  platform::SetTag(button, kTitleBarButtonTag);
  button->SetBackgroundImage(image);
  button->AddAction(action);
  button->show();
}
