/*
 * The business-handling menu: one table row per business type that the remote function
 * configuration enables and the local BusinessProcess resource knows. viewDidLoad keeps a weak
 * reference to the current control centre, becomes the table's data source and delegate, and
 * requests the configuration. A selected row writes its id and title into the centre and starts
 * the centre's configuration request. The destructor ends the centre only while it is still the
 * current one.
 */
#include "business/VehicleInspectionViewController.h"

#include "business/BusinessControlCenter.h"
#include "platform/core/Values.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/ResourceList.h"
#include "shell/ScreenFeedback.h"

namespace {

// The same identifier is used both for dequeuing and for creating cells, so cells made here are
// reused.
const QString kCellIdentifier = QStringLiteral("VehicleInspectionTableViewCell");

// "VehicleInspectionCell": title (tag 1) beside the logo (tag 2).
platform::TableViewCell* NewCell(int width) {
  // The tags let CellForRow find the label and logo again in a reused cell.
  auto* cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, kCellIdentifier);
  cell->resize(width, VehicleInspectionViewController::kRowHeight);
  platform::SetBackgroundColor(cell, Qt::transparent);
  cell->SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
  auto* logo = new platform::ImageView(QRect(20, 19, 40, 40), cell->ContentView());
  platform::SetTag(logo, VehicleInspectionViewController::kLogoTag);
  auto* title = new platform::Label(QRect(75, 0, width - 90, VehicleInspectionViewController::kRowHeight), cell->ContentView());
  title->SetFont(platform::SystemFont(16));
  platform::SetTag(title, VehicleInspectionViewController::kTitleTag);
  // A 1-pixel line at the bottom of each row takes the place of the table separators, which
  // LoadView turns off.
  auto* line = new platform::View(QRect(20, VehicleInspectionViewController::kRowHeight - 1, width - 40, 1), cell->ContentView());
  platform::SetBackgroundColor(line, QColor(0xe3, 0xe6, 0xea));
  return cell;
}

}  // namespace

VehicleInspectionViewController::VehicleInspectionViewController(const QString& nibName) : platform::ViewController(nibName) {}

VehicleInspectionViewController::~VehicleInspectionViewController() {
  // The business a row started ends with the menu, as with the type page.
  if (auto centre = centre_.lock(); centre && centre == BusinessControlCenter::Current())
    BusinessControlCenter::BusinessControlCenterdealloc();
}

void VehicleInspectionViewController::LoadView() {
  QSize size = platform::Device::ScreenSize();
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  FMainTableView = new platform::TableView(QRect(QPoint(0, 0), size), platform::TableViewStyle::Plain);
  FMainTableView->SetSeparatorStyle(platform::TableViewSeparatorStyle::None);
  platform::SetBackgroundColor(FMainTableView, Qt::white);
  SetView(FMainTableView);
}

void VehicleInspectionViewController::viewDidLoad() {
  centre_ = BusinessControlCenter::GetBusinessControlCenter();
  ScreenFeedback::SetTitle(QStringLiteral("业务办理"));
  FMainTableView->SetDataSource(this);
  FMainTableView->SetDelegate(this);
  // -1 matches no row, so every title gets the plain colour.
  FLastIndexInteger = -1;
  ScreenFeedback::StartLoading(QStringLiteral("正在读取数据..."));
  GetFunctionConfig::Send({{QStringLiteral("categoryKey"), QStringLiteral("yewubanli")}},
                          std::static_pointer_cast<VehicleInspectionViewController>(shared_from_this()));
}

void VehicleInspectionViewController::GetFunctionConfigFinish(const QVariantMap& reply) {
  if (!ScreenFeedback::Accepted(IsViewLoaded(), reply)) return;
  // A reply without Data leaves the table as it was.
  if (reply.contains(QStringLiteral("Data"))) InitViewWithData(reply.value(QStringLiteral("Data")).toList());
}

void VehicleInspectionViewController::GetFunctionConfigError(const platform::Error& error) {
  ScreenFeedback::EndLoading();
  ScreenFeedback::ErrorAlert(error);
}

void VehicleInspectionViewController::InitViewWithData(const QVariantList& functions) {
  const QVariantMap known = ResourceList::Dictionary(QStringLiteral("BusinessProcess"));
  FDataMutableArray.clear();
  for (const QVariant& entry : functions) {
    const QVariantMap function = entry.toMap();
    const QVariant item = known.value(platform::TextOf(function.value(QStringLiteral("Key"))));
    // An entry is skipped when its Key is not in the resource list, maps to null, or its Value is
    // false. For example, {Key:"X", Value:true, Name:"N"} with X known gives a row titled N that
    // carries X's resource ID, Key and LogoImage.
    if (!item.isValid() || platform::IsNull(item) || !platform::BoolValue(function.value(QStringLiteral("Value")))) continue;
    const QVariantMap row = item.toMap();
    FDataMutableArray.append(QVariantMap{{QStringLiteral("Title"), function.value(QStringLiteral("Name"))},
                                         {QStringLiteral("ID"), row.value(QStringLiteral("ID"))},
                                         {QStringLiteral("Key"), row.value(QStringLiteral("Key"))},
                                         {QStringLiteral("LogoImage"), row.value(QStringLiteral("LogoImage"))}});
  }
  FMainTableView->ReloadData();
}

// The section argument is ignored; the whole list is one section.
int VehicleInspectionViewController::NumberOfRowsInSection(platform::TableView*, int) { return static_cast<int>(FDataMutableArray.size()); }

int VehicleInspectionViewController::HeightForRow(platform::TableView*, platform::IndexPath) { return kRowHeight; }

platform::TableViewCell* VehicleInspectionViewController::CellForRow(platform::TableView* table, platform::IndexPath indexPath) {
  platform::TableViewCell* cell = table->DequeueReusableCell(kCellIdentifier);
  if (!cell) cell = NewCell(table->width());
  // QList::value gives an empty QVariant for a row out of range, so such a cell gets an empty
  // title and logo.
  const QVariantMap row = FDataMutableArray.value(indexPath.row).toMap();
  auto* title = platform::ViewWithTag<platform::Label>(cell, kTitleTag);
  title->SetText(platform::TextOf(row.value(QStringLiteral("Title"))));
  // Only the row at FLastIndexInteger gets the blue title; all the others get grey.
  title->SetTextColor(indexPath.row == FLastIndexInteger ? QColor(0x3c, 0xa3, 0xf7) : QColor(0x4b, 0x58, 0x66));
  platform::ViewWithTag<platform::ImageView>(cell, kLogoTag)
      ->SetImage(platform::Image::Named(platform::TextOf(row.value(QStringLiteral("LogoImage")))));
  return cell;
}

void VehicleInspectionViewController::DidSelectRow(platform::TableView*, platform::IndexPath indexPath) {
  // The row's business type starts like one chosen on the type page: its configuration first.
  auto centre = centre_.lock();
  // When the weak centre has expired, the current one is fetched and stored again, so the
  // destructor can end it.
  if (!centre) centre = BusinessControlCenter::GetBusinessControlCenter();
  centre_ = centre;
  const QVariantMap row = FDataMutableArray.value(indexPath.row).toMap();
  // The id and title are written to the centre before StarGetBusinessConfig is called.
  centre->FBusinessID = platform::TextOf(row.value(QStringLiteral("ID")));
  centre->SetBusinessTitle(platform::TextOf(row.value(QStringLiteral("Title"))));
  centre->StarGetBusinessConfig();
}
