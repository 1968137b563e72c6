/*
 * Lists the server's reservation categories in a table and opens the business choice for the
 * tapped one. viewDidLoad shows the loading overlay and sends GetParents with an empty dictionary.
 * GetParentsFinish ends the overlay through ReservationReply::Accepted, stores the reply's "Data"
 * list and reloads the table, which draws one ReservationTypeCell per entry. FLastIndexInteger is
 * the highlighted row: it starts at 0 and moves only when a logged-in user selects a row.
 */
#include "reservation/ReservationMainViewController.h"

#include "reservation/ReservationPageSize.h"
#include "reservation/ReservationReply.h"
#include "reservation/ReservationTypeCell.h"
#include "reservation/SelectBusinessViewController.h"
#include "account/login/UserInformationObject.h"
#include "platform/core/Values.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"

ReservationMainViewController::ReservationMainViewController(const QString& nibName) : platform::ViewController(nibName) {}

void ReservationMainViewController::LoadView() {
  const QSize size = ReservationPageSize();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, PublicFunction::GetColorWithString(QStringLiteral("#f2f2f2")));
  FMainTableView = new platform::TableView(QRect(QPoint(0, 0), size), platform::TableViewStyle::Plain, root);
  platform::SetBackgroundColor(FMainTableView, Qt::transparent);
  FMainTableView->SetSeparatorStyle(platform::TableViewSeparatorStyle::None);
  SetView(root);
}

void ReservationMainViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("预约服务"));
  // Reset to row 0, so the first category is drawn highlighted once the data arrives.
  FLastIndexInteger = 0;
  FMainTableView->SetDataSource(this);
  FMainTableView->SetDelegate(this);
  FMainTableView->SetRowHeight(ReservationTypeCell::kHeight);
  ReservationReply::Begin(QStringLiteral("正在读取数据..."));
  // The overlay begun above is ended by GetParentsFinish or GetParentsError through
  // ReservationReply. shared_from_this requires this controller to be owned by a shared_ptr.
  GetParents::Send(QVariantMap(), std::static_pointer_cast<ReservationMainViewController>(shared_from_this()));
}

void ReservationMainViewController::GetParentsFinish(const QVariantMap& reply) {
  // A refused reply keeps the previous list (empty at first); Accepted has already shown its
  // alert.
  if (!ReservationReply::Accepted(reply)) return;
  FDatasArray = reply.value(QStringLiteral("Data")).toList();
  // The QPointer is null if the table was destroyed before the reply came back.
  if (FMainTableView) FMainTableView->ReloadData();
}

void ReservationMainViewController::GetParentsError(const platform::Error& error) { ReservationReply::Failed(error); }

int ReservationMainViewController::NumberOfRowsInSection(platform::TableView*, int) { return static_cast<int>(FDatasArray.size()); }

platform::TableViewCell* ReservationMainViewController::CellForRow(platform::TableView* table, platform::IndexPath indexPath) {
  // Reuses a cell registered under the identifier the ReservationTypeCell constructor passes;
  // anything else, or nothing, leads to a new cell.
  auto* cell = dynamic_cast<ReservationTypeCell*>(table->DequeueReusableCell(QStringLiteral("ReservationTypeCell")));
  if (!cell) cell = new ReservationTypeCell;
  // An out-of-range row gives an invalid QVariant and so an empty map, which Fill draws with the
  // default icon and an empty title.
  cell->Fill(FDatasArray.value(indexPath.row).toMap(), indexPath.row == FLastIndexInteger);
  return cell;
}

void ReservationMainViewController::DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) {
  auto main = AppDelegate::SharedMainViewController();
  auto app = AppDelegate::Shared();
  // Without a login the prompt shows and both the highlight and FLastIndexInteger stay as they
  // were.
  if (!app || !app->FUserInformationObject || !app->FUserInformationObject->GetIsLogin()) {
    if (main) main->SetPromptDialogBoxType(LoginPromptView);
    return;
  }
  // If no cell comes back for the old row, nothing is recoloured here; Fill in CellForRow sets
  // that row's colour when it is drawn again.
  if (auto* old = dynamic_cast<ReservationTypeCell*>(table->CellForRow({0, FLastIndexInteger}))) old->SetHighlighted(false);
  FLastIndexInteger = indexPath.row;
  if (auto* chosen = dynamic_cast<ReservationTypeCell*>(table->CellForRow(indexPath))) chosen->SetHighlighted(true);
  // For example, an "Id" of 3 becomes the string "3" passed to InitBusinessWithID.
  const int category = platform::IntValue(FDatasArray.value(indexPath.row).toMap().value(QStringLiteral("Id")));
  auto services = std::make_shared<SelectBusinessViewController>(
      AppDelegate::GetxibFileNameWithName(QStringLiteral("SelectBusinessViewController")));
  services->InitBusinessWithID(QString::number(category));
  if (main) main->PushViewController(services);
}
