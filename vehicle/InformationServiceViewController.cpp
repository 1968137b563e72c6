/*
 * Shows the information enquiry menu. viewDidLoad clears the list and requests the server's
 * function configuration for category xinxichaxun, and the reply replaces the list and reloads the
 * table. The data source and delegate methods draw and open rows from that list, reusing cells by
 * identifier and finding their parts by tag. A tapped row is looked up by its key in a fixed table
 * of known screens; an unknown key gets a notice instead.
 */
#include "vehicle/InformationServiceViewController.h"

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
#include "shell/ScreenDirectory.h"
#include "shell/WebImageLoader.h"
#include "shell/ScreenFeedback.h"

namespace {

const char* const kCellIdentifier = "InformationSpeciesTableViewCell";

struct MenuEntry {
  const char* key;
  const char* screen;
};

// The enquiries the app knows; the server decides which of them (and which others) it lists.
const MenuEntry kMenu[] = {
    {"xinxichaxun_haopailingqu", "LicensePlateReceiveViewController"},
    {"xinxichaxun_zhoumonianshen", "WeekendLimitedViewController"},
    {"xinxichaxun_gonggaochaxun", "NoticeInformReceiveViewController"},
};

// Builds a reusable cell with a 45-point icon at x 15 and a name label from x 75, both tagged so
// CellForRow can find them in a recycled cell. The label leaves the last 35 points of the width
// free, where the disclosure indicator sits.
platform::TableViewCell* NewCell(int width) {
  auto* cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, QString::fromLatin1(kCellIdentifier));
  cell->resize(width, InformationServiceViewController::kRowHeight);
  platform::SetBackgroundColor(cell, Qt::transparent);
  cell->SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
  cell->SetAccessoryType(platform::TableViewCellAccessory::DisclosureIndicator);
  auto* icon = new platform::ImageView(QRect(15, 15, 45, 45), cell->ContentView());
  platform::SetTag(icon, InformationServiceViewController::kIconTag);
  icon->SetContentMode(platform::ContentMode::ScaleAspectFit);
  auto* name = new platform::Label(QRect(75, 0, width - 110, InformationServiceViewController::kRowHeight), cell->ContentView());
  platform::SetTag(name, InformationServiceViewController::kNameLabelTag);
  name->SetFont(platform::SystemFont(16));
  return cell;
}

}  // namespace

InformationServiceViewController::InformationServiceViewController(const QString& nibName) : ViewController(nibName) {}

InformationServiceViewController::~InformationServiceViewController() = default;

// A linear search over the three entries; a key the server lists but this table lacks answers
// empty.
QString InformationServiceViewController::ScreenForKey(const QString& key) {
  for (const MenuEntry& entry : kMenu) {
    if (key == QLatin1String(entry.key)) return QString::fromLatin1(entry.screen);
  }
  return QString();
}

void InformationServiceViewController::LoadView() {
  QSize size = platform::Device::ScreenSize();
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  FInformationSpeciesTableView = new platform::TableView(QRect(QPoint(0, 0), size), platform::TableViewStyle::Plain);
  platform::SetBackgroundColor(FInformationSpeciesTableView, Qt::white);
  SetView(FInformationSpeciesTableView);
}

void InformationServiceViewController::viewDidLoad() {
  ScreenFeedback::SetTitle(QStringLiteral("信息查询"));
  FInformationSpeciesTableView->SetDataSource(this);
  FInformationSpeciesTableView->SetDelegate(this);
  // The highlight starts at -1 and the list is emptied before the request, so a reply with no data
  // leaves an empty table.
  FHighlight.FLastIndexInteger = -1;
  FDatasArray.clear();
  ScreenFeedback::StartLoading(QStringLiteral("正在读取数据..."));
  GetFunctionConfig::Send(QVariantMap{{QStringLiteral("categoryKey"), QStringLiteral("xinxichaxun")}},
                          std::static_pointer_cast<InformationServiceViewController>(shared_from_this()));
}

void InformationServiceViewController::GetFunctionConfigFinish(const QVariantMap& reply) {
  ScreenFeedback::EndLoading();
  // On a failed reply only the server's message is shown; the list stays as it was.
  if (!ScreenFeedback::Succeeded(reply)) {
    ScreenFeedback::Alert(platform::TextOf(reply.value(QStringLiteral("Message"))));
    return;
  }
  const QVariant data = reply.value(QStringLiteral("Data"));
  if (!data.isValid() || platform::IsNull(data)) return;
  FDatasArray = data.toList();
  FInformationSpeciesTableView->ReloadData();
}

void InformationServiceViewController::GetFunctionConfigError(const platform::Error& error) {
  ScreenFeedback::EndLoading();
  ScreenFeedback::ErrorAlert(error);
}

// One row per entry of the last successful reply.
int InformationServiceViewController::NumberOfRowsInSection(platform::TableView*, int) {
  return static_cast<int>(FDatasArray.size());
}

platform::TableViewCell* InformationServiceViewController::CellForRow(platform::TableView* table, platform::IndexPath indexPath) {
  platform::TableViewCell* cell = table->DequeueReusableCell(QString::fromLatin1(kCellIdentifier));
  if (!cell) cell = NewCell(table->width());
  const QVariantMap item = FDatasArray.value(indexPath.row).toMap();
  auto* name = platform::ViewWithTag<platform::Label>(cell, kNameLabelTag);
  name->SetText(platform::TextOf(item.value(QStringLiteral("Name"))));
  // The name colour comes from the highlight for this row, so a recycled cell is recoloured every
  // time it is used.
  name->SetTextColor(FHighlight.ColorFor(indexPath.row));
  auto* icon = platform::ViewWithTag<platform::ImageView>(cell, kIconTag);
  // The icon is cleared first so a reused cell never keeps an earlier row's picture, either while
  // its own loads or when it has none.
  icon->SetImage(platform::Image());
  const QString address = ScreenFeedback::Text(item, QStringLiteral("ImgUrl"));
  if (!address.isEmpty()) {
    WebImageLoader::setWebImage(icon, address, platform::Image::Named(QStringLiteral("minlmagePlaceholder.png")),
                                QStringLiteral("InformationServiceImage"));
  }
  return cell;
}

// Fixed at kRowHeight, matching the height NewCell gives the cell and its name label.
int InformationServiceViewController::HeightForRow(platform::TableView*, platform::IndexPath) { return kRowHeight; }

void InformationServiceViewController::DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) {
  // The highlight moves before the key is checked, so a row with no screen is highlighted too.
  FHighlight.Move(table, indexPath.row, kNameLabelTag);
  const QVariantMap item = FDatasArray.value(indexPath.row).toMap();
  const QString screenName = ScreenForKey(platform::TextOf(item.value(QStringLiteral("Key"))));
  if (screenName.isEmpty()) {
    ScreenFeedback::Alert(QStringLiteral("功能开发中，敬请期待......"));
    return;
  }
  // The screen takes the row's name as its title.
  ScreenFeedback::Push(ScreenDirectory::Shared().Make(screenName, platform::TextOf(item.value(QStringLiteral("Name")))));
}
