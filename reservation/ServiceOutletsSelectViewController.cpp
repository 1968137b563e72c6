/*
 * Lists the station categories, each with an icon and a name; choosing one opens the outlets list
 * for that category. viewDidLoad sends the category request at once, and its reply replaces
 * FDatasArray and resets FHighlight before the table reloads. CellForRow takes each name's colour
 * from FHighlight. DidSelectRow moves the highlight, then passes the category's Id and Title to a
 * new ServiceOutletsListViewController, whose default mode fetches that category's outlets.
 */
#include "reservation/ServiceOutletsSelectViewController.h"

#include "reservation/ReservationPageSize.h"
#include "reservation/ServiceOutletsListViewController.h"
#include "platform/core/Values.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/WebImageLoader.h"
#include "shell/ScreenFeedback.h"

namespace {

const QString kCellIdentifier = QStringLiteral("ServiceOutletsListTableViewCell");

// Each cell holds a square icon and a name, found later only through kIconTag and kNameTag.
platform::TableViewCell* NewCategoryCell(int width) {
  auto* cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, kCellIdentifier);
  cell->resize(width, ServiceOutletsSelectViewController::kRowHeight);
  platform::SetBackgroundColor(cell, Qt::transparent);
  cell->SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
  auto* icon = new platform::ImageView(QRect(15, 14, 50, 50), cell->ContentView());
  platform::SetTag(icon, ServiceOutletsSelectViewController::kIconTag);
  // Aspect fit keeps icons of any shape inside the 50-point square without stretching them.
  icon->SetContentMode(platform::ContentMode::ScaleAspectFit);
  auto* name = new platform::Label(QRect(80, 0, width - 100, ServiceOutletsSelectViewController::kRowHeight), cell->ContentView());
  platform::SetTag(name, ServiceOutletsSelectViewController::kNameTag);
  name->SetFont(platform::SystemFont(16));
  auto* line = new platform::View(QRect(0, ServiceOutletsSelectViewController::kRowHeight - 1, width, 1), cell->ContentView());
  platform::SetBackgroundColor(line, platform::ColorWithString(QStringLiteral("#E5E5E5")));
  return cell;
}

}  // namespace

ServiceOutletsSelectViewController::ServiceOutletsSelectViewController(const QString& nibName)
    : platform::ViewController(nibName), FHighlight(platform::ColorWithString(QStringLiteral("#3CA3F7")), Qt::black) {}

void ServiceOutletsSelectViewController::LoadView() {
  const QSize size = ReservationPageSize();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, Qt::white);
  FMainTableView = new platform::TableView(QRect(QPoint(0, 0), size), platform::TableViewStyle::Plain, root);
  SetView(root);
}

void ServiceOutletsSelectViewController::viewDidLoad() {
  ScreenFeedback::SetTitle(QStringLiteral("服务网点"));
  FMainTableView->SetDataSource(this);
  FMainTableView->SetDelegate(this);
  createRequest();
}

void ServiceOutletsSelectViewController::createRequest() {
  // This is the same request the outlets list sends, but with the literal "category" in place of a
  // numeric id, and the reply is read as the category list.
  GetStationCategory::Send({{QStringLiteral("param"), QVariantList{QStringLiteral("category")}}},
                           std::static_pointer_cast<ServiceOutletsSelectViewController>(shared_from_this()));
}

void ServiceOutletsSelectViewController::getStationCategoryFinish(const QVariantMap& reply) {
  // The rows are replaced, so a reply without a "data" list empties the table. Resetting the last
  // index to -1 keeps a highlight from the old rows off the new ones.
  FDatasArray = reply.value(QStringLiteral("data")).toList();
  FHighlight.FLastIndexInteger = -1;
  if (FMainTableView) FMainTableView->ReloadData();
}

void ServiceOutletsSelectViewController::getStationCategoryError(const platform::Error&) {
  // This page never starts a loading indicator, so an error only shows an alert.
  ScreenFeedback::Alert(QStringLiteral("获取数据失败"));
}

int ServiceOutletsSelectViewController::NumberOfRowsInSection(platform::TableView*, int) {
  return static_cast<int>(FDatasArray.size());
}

platform::TableViewCell* ServiceOutletsSelectViewController::CellForRow(platform::TableView* table, platform::IndexPath indexPath) {
  platform::TableViewCell* cell = table->DequeueReusableCell(kCellIdentifier);
  if (!cell) cell = NewCategoryCell(table->width());
  const QVariantMap category = FDatasArray.value(indexPath.row).toMap();
  auto* icon = platform::ViewWithTag<platform::ImageView>(cell, kIconTag);
  const QString iconPath = ScreenFeedback::Text(category, QStringLiteral("IconPath"));
  // An empty IconPath shows the bundled default logo; otherwise the web image loads into the cell,
  // with a placeholder image given to the loader.
  if (iconPath.isEmpty()) {
    icon->SetImage(platform::Image::Named(QStringLiteral("办事指南默认LOGO")));
  } else {
    WebImageLoader::setWebImage(icon, iconPath, platform::Image::Named(QStringLiteral("minlmagePlaceholder.png")),
                                QStringLiteral("ServiceOutletsImage"));
  }
  auto* name = platform::ViewWithTag<platform::Label>(cell, kNameTag);
  name->SetText(platform::TextOf(category.value(QStringLiteral("Title"))));
  // The colour is set on every pass, so a reused cell takes the colour for its new row.
  name->SetTextColor(FHighlight.ColorFor(indexPath.row));
  return cell;
}

int ServiceOutletsSelectViewController::HeightForRow(platform::TableView*, platform::IndexPath) { return kRowHeight; }

void ServiceOutletsSelectViewController::DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) {
  // The highlight moves before the push, so the row already shows as chosen when the user comes
  // back.
  FHighlight.Move(table, indexPath.row, kNameTag);
  const QVariantMap category = FDatasArray.value(indexPath.row).toMap();
  auto list = std::make_shared<ServiceOutletsListViewController>(
      AppDelegate::GetxibFileNameWithName(QStringLiteral("ServiceOutletsListViewController")));
  // Id becomes the outlets page's station type, so Id 3 makes that page send {"param": ["3"]}.
  list->SetFStationType(platform::IntValue(category.value(QStringLiteral("Id"))));
  list->SetFStationName(platform::TextOf(category.value(QStringLiteral("Title"))));
  ScreenFeedback::Push(list);
}
