/*
 * Builds the settings-centre table. The rows come from the SetCenterViewData resource, with one
 * extra closing section holding the share QR code and the version. viewDidLoad fills
 * FSectionArray, then reloads the table. The data-source methods read that list by index. Every
 * section but the last uses a title cell, and the last uses the image cell. A tap reads the row's
 * "ID": it either asks to log out through an alert, with this controller as its delegate, or opens
 * a screen by name from the screen directory.
 */
#include "shell/SetCenterViewController.h"

#include <memory>

#include "api/BaseURLObject.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Values.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/FeatureHooks.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"
#include "shell/ScreenDirectory.h"

namespace {

// Reuse identifiers. They also decide which layout LoadCellNib builds.
const char* const kTitleCell = "SetCenterViewTitleCell";
const char* const kImageCell = "SetCenterViewImageCell";
const char* const kTextColor = "#4b5866";
// The version shown is the app's own, whatever the resource holds.
const char* const kVersionNumber = "2.2.0";

// Rows that open a screen, by "ID"; the screens come from the screen directory.
struct PushRow {
  int id;
  const char* className;
};

// Maps an ID to a registered screen name. An ID missing here, and not the log-out ID, does nothing
// when tapped.
const PushRow kPushRows[] = {
    {SetCenterViewController::kChangePasswordID, "ChangePasswordViewController"},
    {SetCenterViewController::kFeedbackID, "FeedbackViewController"},
    {SetCenterViewController::kShareID, "ShareViewController"},
};

// What the two cell nibs hold: a title (tag 1); or the QR code (tag 1) over the version (tag 2).
platform::TableViewCell* LoadCellNib(const QString& identifier, int width) {
  auto* cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, identifier);
  const QColor color = platform::ColorWithString(QString::fromLatin1(kTextColor));
  if (identifier == QLatin1String(kTitleCell)) {
    // 46 and 224 must match what HeightForRow returns. Otherwise the laid-out subviews would not
    // fit the row.
    cell->resize(width, 46);
    auto* title = new platform::Label(QRect(15, 0, width - 50, 46), cell->ContentView());
    platform::SetTag(title, 1);
    title->SetFont(platform::SystemFont(16));
    title->SetTextColor(color);
    cell->SetAccessoryType(platform::TableViewCellAccessory::DisclosureIndicator);
  } else {
    cell->resize(width, 224);
    // Centres a 180-pixel square. For example, a 375-wide table puts it at x 97.
    auto* code = new platform::ImageView(QRect((width - 180) / 2, 12, 180, 180), cell->ContentView());
    platform::SetTag(code, 1);
    code->SetContentMode(platform::ContentMode::ScaleAspectFit);
    // The version label sits just below the code: 12 + 180 + 2 = 194.
    auto* version = new platform::Label(QRect(0, 194, width, 22), cell->ContentView());
    platform::SetTag(version, 2);
    version->SetFont(platform::SystemFont(14));
    version->SetTextColor(color);
    version->SetTextAlignment(Qt::AlignHCenter);
  }
  return cell;
}

}  // namespace

SetCenterViewController::SetCenterViewController(const QString& nibName) : ViewController(nibName) {}

SetCenterViewController::~SetCenterViewController() {
  // The table is deleted with the root view after this part of the screen is gone.
  if (FTableView) {
    // Detaches this controller from the table before its own parts are destroyed.
    FTableView->SetDataSource(nullptr);
    FTableView->SetDelegate(nullptr);
  }
}

void SetCenterViewController::LoadView() {
  // Fills the screen with a grouped table, which also serves as the root view. This controller is
  // both its data source and its delegate.
  FTableView = new platform::TableView(QRect(QPoint(0, 0), platform::Device::ScreenSize()),
                                       platform::TableViewStyle::Grouped);
  platform::SetBackgroundColor(FTableView, platform::ColorWithString(QStringLiteral("#efeff4")));
  FTableView->SetDataSource(this);
  FTableView->SetDelegate(this);
  SetView(FTableView);
}

void SetCenterViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("设置中心"));
  // A separator inset of 0 lets the separators run to the left edge.
  FTableView->SetSeparatorInset(0);
  InitSectionData();
  // The table is reloaded only after InitSectionData, because the data-source methods depend on
  // FSectionArray.
  FTableView->ReloadData();
}

void SetCenterViewController::InitSectionData() {
  const auto plist = platform::ReadPlist(QStringLiteral(":/resources/SetCenterViewData.plist"));
  // An unreadable resource is logged, and the screen continues with only the closing section.
  if (!plist) platform::Log(QStringLiteral("SetCenterViewData.plist is missing or unreadable"));
  FSectionArray = plist ? plist->toList() : QVariantList();
  // The closing row's ID is stored as text, and DidSelectRow reads it back with IntValue. A tap on
  // the QR code therefore opens the share screen, just like a share row.
  const QVariantMap closing{{QStringLiteral("Image"), QStringLiteral("二维码.png")},
                            {QStringLiteral("VersionNumber"), QString::fromLatin1(kVersionNumber)},
                            {QStringLiteral("ID"), QString::number(kShareID)}};
  // Appended as a list of one row, so the last section always holds exactly one row. The screen
  // always has at least one section.
  FSectionArray.append(QVariant(QVariantList{closing}));
}

bool SetCenterViewController::IsClosingSection(int section) const {
  // The last index. For example, a resource with 2 sections gives 3 in all, and section 2 is the
  // closing one.
  return section == static_cast<int>(FSectionArray.size()) - 1;
}

int SetCenterViewController::NumberOfSections(platform::TableView*) { return static_cast<int>(FSectionArray.size()); }

int SetCenterViewController::NumberOfRowsInSection(platform::TableView*, int section) {
  // An out-of-range section reads as an invalid value, so it reports 0 rows.
  return static_cast<int>(FSectionArray.value(section).toList().size());
}

platform::TableViewCell* SetCenterViewController::CellForRow(platform::TableView* table, platform::IndexPath indexPath) {
  const QVariantMap row = FSectionArray.value(indexPath.section).toList().value(indexPath.row).toMap();
  const QString identifier = QString::fromLatin1(IsClosingSection(indexPath.section) ? kImageCell : kTitleCell);
  // A reused cell already has the layout for its identifier. Only its content is set below.
  platform::TableViewCell* cell = table->DequeueReusableCell(identifier);
  if (!cell) cell = LoadCellNib(identifier, table->width());
  if (identifier == QLatin1String(kTitleCell)) {
    platform::ViewWithTag<platform::Label>(cell, 1)->SetText(platform::TextOf(row.value(QStringLiteral("Title"))));
  } else {
    // The closing row's picture is the share screen's code of the share link.
    auto* code = platform::ViewWithTag<platform::ImageView>(cell, 1);
    // The code is regenerated on every call, sized to the image view's width, from the link
    // BaseURLObject currently holds.
    code->SetImage(PublicFunction::TwoDimensionalCodeImage(BaseURLObject::Current()->FFenxiangURLString(), code->width()));
    platform::ViewWithTag<platform::Label>(cell, 2)->SetText(platform::TextOf(row.value(QStringLiteral("VersionNumber"))));
  }
  return cell;
}

// 25 above the first section and 15 above each later one.
int SetCenterViewController::HeightForHeaderInSection(platform::TableView*, int section) { return section == 0 ? 25 : 15; }

int SetCenterViewController::HeightForRow(platform::TableView*, platform::IndexPath indexPath) {
  return IsClosingSection(indexPath.section) ? 224 : 46;
}

void SetCenterViewController::DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) {
  // Deselects with animation, so the row does not stay highlighted after the tap.
  table->DeselectRow(indexPath, true);
  const QVariantMap row = FSectionArray.value(indexPath.section).toList().value(indexPath.row).toMap();
  const int id = platform::IntValue(row.value(QStringLiteral("ID")));
  // Only asks here. The log-out itself happens in ClickedButtonAtIndex, after the second button
  // (index 1) is pressed.
  if (id == kLogOutID) {
    (new platform::AlertView(QStringLiteral("提示"), QStringLiteral("您确定要退出当前账号吗？"), this,
                             {QStringLiteral("取消"), QStringLiteral("确定")}))
        ->Show();
    return;
  }
  for (const PushRow& push : kPushRows) {
    if (push.id != id) continue;
    auto main = AppDelegate::SharedMainViewController();
    auto screen = ScreenDirectory::Shared().Make(QString::fromLatin1(push.className));
    // Nothing is pushed if either the main controller or the built screen is missing. The
    // directory has already logged a failed build.
    if (main && screen) main->PushViewController(screen);
    return;
  }
}

void SetCenterViewController::ClickedButtonAtIndex(platform::AlertView*, int index) {
  if (index != 1) return;
  // The login screen replaces this one; keep the screen alive until the hand-over is done.
  auto self = shared_from_this();
  const FeatureHooks& hooks = FeatureHooks::Shared();
  // Each hook is optional and is called only when it is set. Log-out runs before the login screen
  // is shown.
  if (hooks.LogOut) hooks.LogOut();
  // Login view type 0: after logging in again the personal centre opens.
  if (hooks.ShowLoginView) hooks.ShowLoginView(0, true);
}
