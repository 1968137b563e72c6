/*
 * Fills and answers the business-class list. Each cell shows a row's TypeName beside an icon,
 * which comes from the row's ImgUrl or from a bundled image when ImgUrl is empty. A tap by a
 * logged-in user opens a fresh type page set up with the row's name and code. Cells are recycled
 * under one identifier: NewCell builds the views once, and CellForRow finds them by tag and
 * refills them. The name colour and the chosen row come from the shared base class's highlight
 * state.
 */
#include "business/BusinessProcessViewController.h"

#include "business/BusinessProcessTypeViewController.h"
#include "platform/core/Values.h"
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
#include "account/login/UserInformationObject.h"
#include "shell/ScreenFeedback.h"

namespace {

// Shared by the dequeue call and NewCell, so a cell is only ever reused by this list.
const QString kCellIdentifier = QStringLiteral("BusinessProcessViewCell");

// Builds the reusable layout once: a 50-point icon at x 15 and a name label from x 80 that stops
// 35 points short of the right edge. Both are tagged so CellForRow can find them again. With a
// 320-wide table the label is 205 wide.
platform::TableViewCell* NewCell(int width) {
  auto* cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, kCellIdentifier);
  cell->resize(width, BusinessTypeListViewController::kRowHeight);
  platform::SetBackgroundColor(cell, Qt::transparent);
  cell->SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
  cell->SetAccessoryType(platform::TableViewCellAccessory::DisclosureIndicator);
  auto* icon = new platform::ImageView(QRect(15, 14, 50, 50), cell->ContentView());
  icon->SetContentMode(platform::ContentMode::ScaleAspectFit);
  platform::SetTag(icon, BusinessTypeListViewController::kImageTag);
  auto* name = new platform::Label(QRect(80, 0, width - 115, BusinessTypeListViewController::kRowHeight), cell->ContentView());
  name->SetFont(platform::SystemFont(16));
  platform::SetTag(name, BusinessTypeListViewController::kNameTag);
  return cell;
}

// True only when the app delegate exists, holds a user information object and that object reports
// a login; any missing link counts as logged out.
bool LoggedIn() {
  auto app = AppDelegate::Shared();
  return app && app->FUserInformationObject && app->FUserInformationObject->GetIsLogin();
}

}  // namespace

BusinessProcessViewController::BusinessProcessViewController(const QString& nibName)
    : BusinessTypeListViewController(nibName) {
  // The first class shows as chosen until another is tapped.
  highlight_.FLastIndexInteger = 0;
}

platform::TableViewCell* BusinessProcessViewController::CellForRow(platform::TableView* table,
                                                                   platform::IndexPath indexPath) {
  // A recycled cell still carries its last icon and text, so every view below is set again on each
  // call.
  platform::TableViewCell* cell = table->DequeueReusableCell(kCellIdentifier);
  if (!cell) cell = NewCell(table->width());
  // value() gives an invalid variant for an index past FArray, and toMap() turns that into an
  // empty map rather than failing.
  const QVariantMap row = FArray.value(indexPath.row).toMap();
  auto* name = platform::ViewWithTag<platform::Label>(cell, kNameTag);
  name->SetText(platform::TextOf(row.value(QStringLiteral("TypeName"))));
  // The colour is asked of the base class's highlight state on every refill, so a scrolled-back
  // row keeps its chosen colour.
  name->SetTextColor(NameColor(indexPath.row));
  auto* icon = platform::ViewWithTag<platform::ImageView>(cell, kImageTag);
  const QString address = ScreenFeedback::Text(row, QStringLiteral("ImgUrl"));
  // An empty or absent ImgUrl takes the bundled icon; otherwise the web loader gets the address, a
  // placeholder image and the ServiceOutletsImage argument.
  if (address.isEmpty()) {
    icon->SetImage(platform::Image::Named(QStringLiteral("业务办理-图标02.png")));
  } else {
    WebImageLoader::setWebImage(icon, address, platform::Image::Named(QStringLiteral("minlmagePlaceholder.png")),
                                QStringLiteral("ServiceOutletsImage"));
  }
  return cell;
}

void BusinessProcessViewController::DidSelectRow(platform::TableView*, platform::IndexPath indexPath) {
  // The login check comes first, so a logged-out tap neither moves the highlight nor opens a page.
  if (!LoggedIn()) {
    if (auto main = AppDelegate::SharedMainViewController()) main->SetPromptDialogBoxType(2);
    return;
  }
  Highlight(indexPath.row);
  const QVariantMap row = FArray.value(indexPath.row).toMap();
  // Title and code must be set before the push, because the type page sends its GetType request
  // with Code() when its view loads.
  auto types = std::make_shared<BusinessProcessTypeViewController>(
      NibNameForScreen(QStringLiteral("BusinessProcessTypeViewController")));
  types->SetTitle(platform::TextOf(row.value(QStringLiteral("TypeName"))));
  types->SetTypeCode(platform::TextOf(row.value(QStringLiteral("TypeCode"))));
  ScreenFeedback::Push(types);
}
