/*
 * Lists the logged-in account's vehicles from the local table, followed by one extra row that
 * holds the add button. viewDidLoad starts a sync through the shared vehicle processing object.
 * Its answer, GetVehicleStatusOver, fills MineVehiceArray and reloads the table, then asks the
 * server for the binding and system counts that BindingVehicleAction compares. A submission
 * notification for a vehicle of the current account only sets stale_, so the next viewWillAppear
 * syncs again. A tap on a vehicle row switches on that row's Isbound value.
 */
#include "account/vehicle/MineVehicleViewController.h"

#include "account/binding/BindingProcessing.h"
#include "account/binding/JumpOperationObject.h"
#include "account/vehicle/MineTableViewCell.h"
#include "account/login/UserInformationObject.h"
#include "account/vehicle/VehicleDataProcessingObject.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Values.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/ScreenDirectory.h"

namespace {

const QString kCellIdentifier = QStringLiteral("CellIdentifier");
constexpr int kVehicleRowHeight = 49;
constexpr int kAddRowHeight = 70;

// The account number of the logged-in user, or an empty string when there is no app, no user
// object or no number set; both the notification filter and the count request use it.
QString Account() {
  auto app = AppDelegate::Shared();
  if (!app || !app->FUserInformationObject) return {};
  return app->FUserInformationObject->AccountNumber.value_or(QString());
}

}  // namespace

MineVehicleViewController::MineVehicleViewController(const QString& nibName) : platform::ViewController(nibName) {}

MineVehicleViewController::~MineVehicleViewController() { JumpOperationObject::JumpOperationObjectdealloc(); }

void MineVehicleViewController::LoadView() {
  tableView = new platform::TableView(QRect(0, 0, 320, 455), platform::TableViewStyle::Plain);
  SetView(tableView);
}

void MineVehicleViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("我的机动车"));
  platform::SetBackgroundColor(tableView, QColor(242, 249, 253));
  tableView->SetSeparatorStyle(platform::TableViewSeparatorStyle::None);
  tableView->SetDataSource(this);
  tableView->SetDelegate(this);
  MineVehiceArray.clear();
  // Until a count reply arrives, the binding count stays 0 and the limit 3, so the add row opens
  // the binding screen (0 < 3).
  FSystemCountInteger = 3;
  // A weak pointer is handed to the guard, so registering the observer does not keep the
  // controller alive.
  std::weak_ptr<platform::ViewController> weak = shared_from_this();
  platform::NotificationCenter::Default().AddObserver(
      platform::Guard(weak), BindingProcessing::kSubmittedNotification, [this](const platform::Notification& notification) {
        const QVariantMap& info = notification.userInfo;
        // Only a vehicle submission for the account now logged in counts; it only sets the flag,
        // and the resync waits until the view appears again.
        if (platform::TextOf(info.value(QStringLiteral("binding"))) == BindingProcessing::kVehicle &&
            platform::TextOf(info.value(QStringLiteral("account"))) == Account())
          stale_ = true;
      });
  Sync();
}

void MineVehicleViewController::viewWillAppear(bool) {
  // The flag is cleared before syncing, so a notification that arrives during this sync marks the
  // list stale again.
  if (!stale_) return;
  stale_ = false;
  Sync();
}

void MineVehicleViewController::Sync() {
  // The controller is passed as its GetVehicleStatusDelegate base, so the answer comes back to
  // GetVehicleStatusOver.
  VehicleDataProcessingObject::GetVehicleDataProcessingObject()->GetVehicleStatus(
      std::dynamic_pointer_cast<GetVehicleStatusDelegate>(shared_from_this()));
}

void MineVehicleViewController::GetVehicleStatusOver(const QList<QVariantMap>& rows) {
  // Rows are shown first; the loading animation covers only the counts request and is ended in
  // both count callbacks.
  MineVehiceArray = rows;
  if (tableView) tableView->ReloadData();
  if (auto main = AppDelegate::SharedMainViewController())
    main->StartLoadingAnimationWithTitle(QStringLiteral("提示"), QStringLiteral("正在读取数据..."));
  GetVehicleCount::Send({{QStringLiteral("userName"), Account()}},
                        std::dynamic_pointer_cast<GetVehicleCountDelegate>(shared_from_this()));
}

void MineVehicleViewController::GetVehicleCountFinish(const QVariantMap& reply) {
  if (auto main = AppDelegate::SharedMainViewController()) main->EndLoadingAnimation();
  FBindingCountInteger = platform::IntValue(reply.value(QStringLiteral("BindingCount")));
  FSystemCountInteger = platform::IntValue(reply.value(QStringLiteral("SystemCount")));
  // FTipString changes only on a failed reply, so it keeps the last failure message; it is the
  // text of the alert shown when adding is refused.
  if (!platform::BoolValue(reply.value(QStringLiteral("IsSuccess"))))
    FTipString = platform::TextOf(reply.value(QStringLiteral("Message")));
}

void MineVehicleViewController::GetVehicleCountError(const platform::Error&) {
  if (auto main = AppDelegate::SharedMainViewController()) main->EndLoadingAnimation();
  // On error, the binding count falls back to the stored approved (state 3) rows, and the limit
  // keeps its last value.
  FBindingCountInteger = VehicleDataProcessingObject::GetVehicleDataCountWithAccountNumber(Account());
}

int MineVehicleViewController::NumberOfRowsInSection(platform::TableView*, int) {
  // One row per vehicle plus the add row, so an empty list still shows the add row; with 2
  // vehicles there are 3 rows and row 2 is the add row, 70 high.
  return static_cast<int>(MineVehiceArray.size()) + 1;
}

int MineVehicleViewController::HeightForRow(platform::TableView*, platform::IndexPath indexPath) {
  return indexPath.row < MineVehiceArray.size() ? kVehicleRowHeight : kAddRowHeight;
}

platform::TableViewCell* MineVehicleViewController::CellForRow(platform::TableView* table, platform::IndexPath indexPath) {
  // The add row is built fresh each time rather than dequeued; its 260-wide button starts at (320
  // - 260) / 2 = 30, which centres it.
  if (indexPath.row >= MineVehiceArray.size()) {
    auto* cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, QStringLiteral("AddCell"));
    cell->SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
    platform::SetBackgroundColor(cell, QColor(242, 249, 253));
    auto* add = new platform::Button(QRect((320 - 260) / 2, 20, 260, 40), cell->ContentView());
    platform::SetTag(add, kAddButtonTag);
    add->SetBackgroundImage(platform::Image::Named(QStringLiteral("bind-vhiecle-btn")));
    add->AddAction([this] { BindingVehicleAction(); });
    return cell;
  }
  // If the dequeued cell is not a MineTableViewCell, dynamic_cast yields null and a new cell is
  // made.
  auto* cell = dynamic_cast<MineTableViewCell*>(table->DequeueReusableCell(kCellIdentifier));
  if (!cell) cell = new MineTableViewCell(kCellIdentifier);
  const QVariantMap& row = MineVehiceArray.at(indexPath.row);
  cell->Isbound = platform::IntValue(row.value(QStringLiteral("Isbound")));
  cell->VehicleNumLabel->SetText(platform::TextOf(row.value(QStringLiteral("LicenseNumber"))));
  // Layout runs after Isbound and the plate are set, so a reused cell is laid out with this row's
  // values.
  cell->LayoutSubviews();
  return cell;
}

void MineVehicleViewController::DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) {
  table->DeselectRow(indexPath, true);
  if (indexPath.row >= MineVehiceArray.size()) return BindingVehicleAction();
  const QVariantMap row = MineVehiceArray.at(indexPath.row);
  auto main = AppDelegate::SharedMainViewController();
  // State 1 shows a waiting prompt, 2 opens the rejection message screen, and 3 opens the approved
  // screen; both screens get a copy of the row. Any other value does nothing.
  switch (platform::IntValue(row.value(QStringLiteral("Isbound")))) {
    case 1:
      JumpOperationObject::GetJumpOperationObject()->AddSecondPromptViewWithMessage(
          QStringLiteral("您提交的机动车信息正在审核中,请您耐心等待"));
      break;
    case 2:
      if (auto next = ScreenDirectory::Shared().Make(QStringLiteral("VehicleExamineMessageViewController"), row); next && main)
        main->PushViewController(next);
      break;
    case 3:
      if (auto next = ScreenDirectory::Shared().Make(QStringLiteral("VehicleExamineSuccessViewController"), row); next && main)
        main->PushViewController(next);
      break;
    default:
      break;
  }
}

void MineVehicleViewController::BindingVehicleAction() {
  // Example: with 2 bound and a limit of 3, the binding screen opens; with 3 of 3, the alert shows
  // FTipString, which is empty if no failure message was ever received.
  if (FBindingCountInteger < FSystemCountInteger) {
    auto main = AppDelegate::SharedMainViewController();
    if (auto next = ScreenDirectory::Shared().Make(QStringLiteral("BindingInfoViewController")); next && main)
      main->PushViewController(next);
    return;
  }
  (new platform::AlertView(QStringLiteral("提示"), FTipString, nullptr, {QStringLiteral("确定")}))->Show();
}
