/*
 * Lists the services of one category and sends a chosen service onward. viewDidLoad sends
 * GetParent with the category as ParentId, and GetParentFinish fills FBusinessArray and reloads
 * the table. Tapping a row moves the highlight; every pair except kCheckedCategory with
 * kCheckedService pushes the description page at once. That one pair first sends
 * GetIsEnableBooking, and Outcome maps the reply's IsEnable and Code to the next step. Panels made
 * by SetMessage are kept in FTipView, and their buttons hold this controller weakly and take a
 * shared owner while they run.
 */
#include "reservation/SelectBusinessViewController.h"

#include "reservation/BusinessDescriptionViewController.h"
#include "reservation/BusinessTableViewCell.h"
#include "reservation/MyReservationViewController.h"
#include "reservation/ReservationPageSize.h"
#include "reservation/ReservationReply.h"
#include "shell/BusinessMessageView.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"

namespace {

// The one pair the server checks before it can be booked.
constexpr const char* kCheckedCategory = "53";
constexpr const char* kCheckedService = "54";

// One row of the check table: an IsEnable value, a Code or the wildcard, and the outcome it leads
// to.
struct CheckRow {
  bool isEnable;
  int code;  // kAnyOtherCode: every code not listed for the same IsEnable
  SelectBusinessViewController::CheckOutcome outcome;
};
// Wildcard code; each wildcard row comes after the specific codes with the same IsEnable, so a
// listed code wins.
constexpr int kAnyOtherCode = -1;
using Outcome = SelectBusinessViewController::CheckOutcome;
// Read top to bottom, and the first match wins. For example, (true, 1) shows a panel whose button
// leads on, (true, 5) opens directly, (false, 2) offers home or reservations, and (false, 9) does
// nothing.
const CheckRow kCheckTable[] = {
    {true, 1, Outcome::PanelThenDescription},
    {true, kAnyOtherCode, Outcome::OpenDescription},
    {false, 1, Outcome::PanelThenHome},
    {false, 2, Outcome::PanelHomeOrReservations},
    {false, kAnyOtherCode, Outcome::Nothing},
};

}  // namespace

// Linear scan: (false, 7) passes the false-1 and false-2 rows and stops at the false wildcard,
// giving Nothing.
SelectBusinessViewController::CheckOutcome SelectBusinessViewController::Outcome(bool isEnable, int code) {
  for (const CheckRow& row : kCheckTable) {
    if (row.isEnable == isEnable && (row.code == code || row.code == kAnyOtherCode)) return row.outcome;
  }
  return CheckOutcome::Nothing;
}

SelectBusinessViewController::SelectBusinessViewController(const QString& nibName) : platform::ViewController(nibName) {}

// An open panel is taken down along with this screen.
SelectBusinessViewController::~SelectBusinessViewController() {
  if (FTipView) FTipView->Dismiss();
}

void SelectBusinessViewController::LoadView() {
  const QSize size = ReservationPageSize();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, PublicFunction::GetColorWithString(QStringLiteral("#f2f2f2")));
  FBusinessTableView = new platform::TableView(QRect(QPoint(0, 0), size), platform::TableViewStyle::Plain, root);
  SetView(root);
}

// FIsSelectID starts at 0, so the first row is drawn highlighted before any tap. The request gets
// this controller through shared_from_this, so it must already be owned by a shared_ptr.
void SelectBusinessViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("选择业务"));
  FIsSelectID = 0;
  FBusinessTableView->SetDelegate(this);
  FBusinessTableView->SetDataSource(this);
  platform::SetBackgroundColor(FBusinessTableView, Qt::transparent);
  FBusinessTableView->SetSeparatorColor(Qt::transparent);
  FBusinessTableView->SetRowHeight(BusinessTableViewCell::kHeight);
  ReservationReply::Begin(QStringLiteral("正在读取数据..."));
  GetParent::Send(ReservationReply::WithUser({{QStringLiteral("ParentId"), FMajorTypesBusinessString}}),
                  std::static_pointer_cast<SelectBusinessViewController>(shared_from_this()));
}

// A rejected reply leaves the list as it was. FBusinessTableView is a QPointer, so the reload is
// skipped once the table is gone.
void SelectBusinessViewController::GetParentFinish(const QVariantMap& reply) {
  if (!ReservationReply::Accepted(reply)) return;
  FBusinessArray = reply.value(QStringLiteral("Data")).toList();
  if (FBusinessTableView) FBusinessTableView->ReloadData();
}

void SelectBusinessViewController::GetParentError(const platform::Error& error) { ReservationReply::Failed(error); }

int SelectBusinessViewController::NumberOfRowsInSection(platform::TableView*, int) { return static_cast<int>(FBusinessArray.size()); }

// Fill gets the row's map, its index and whether it is the chosen row, so the highlight follows
// FIsSelectID on every fill.
platform::TableViewCell* SelectBusinessViewController::CellForRow(platform::TableView* table, platform::IndexPath indexPath) {
  auto* cell = dynamic_cast<BusinessTableViewCell*>(table->DequeueReusableCell(QStringLiteral("ReservationTypeCell")));
  if (!cell) cell = new BusinessTableViewCell;
  cell->Fill(FBusinessArray.value(indexPath.row).toMap(), indexPath.row, indexPath.row == FIsSelectID);
  return cell;
}

void SelectBusinessViewController::DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) {
  // When the table gives no cell of this kind for a row, dynamic_cast yields null and that
  // highlight step is skipped.
  if (auto* old = dynamic_cast<BusinessTableViewCell*>(table->CellForRow({0, FIsSelectID}))) old->SetHighlighted(false);
  FIsSelectID = indexPath.row;
  if (auto* chosen = dynamic_cast<BusinessTableViewCell*>(table->CellForRow(indexPath))) chosen->SetHighlighted(true);
  const QVariantMap service = FBusinessArray.value(FIsSelectID).toMap();
  // The Id passes through IntValue and QString::number, so it is compared as the text of an
  // integer.
  const QString serviceId = QString::number(platform::IntValue(service.value(QStringLiteral("Id"))));
  // A different category or a different service skips the server check.
  if (FMajorTypesBusinessString != QLatin1String(kCheckedCategory) || serviceId != QLatin1String(kCheckedService)) {
    LoadNextView();
    return;
  }
  ReservationReply::Begin(QStringLiteral("正在读取数据..."));
  GetIsEnableBooking::Send(ReservationReply::WithUser({{QStringLiteral("ServiceId"), service.value(QStringLiteral("Id"))}}),
                           std::static_pointer_cast<SelectBusinessViewController>(shared_from_this()));
}

// Rejected replies change nothing; otherwise the message goes to whichever panel the outcome
// picks.
void SelectBusinessViewController::GetIsEnableBookingFinish(const QVariantMap& reply) {
  if (!ReservationReply::Accepted(reply)) return;
  const QString message = platform::TextOf(reply.value(QStringLiteral("Message")));
  switch (Outcome(platform::BoolValue(reply.value(QStringLiteral("IsEnable"))), platform::IntValue(reply.value(QStringLiteral("Code"))))) {
    case CheckOutcome::OpenDescription:
      LoadNextView();
      break;
    case CheckOutcome::PanelThenDescription:
      SetMessage(message, kNextButtonType);
      break;
    case CheckOutcome::PanelThenHome:
      SetMessage(message, kHomeButtonType);
      break;
    case CheckOutcome::PanelHomeOrReservations: {
      SetMessage(message, kHomeButtonType);
      if (!FTipView) break;
      // Going home releases this screen; the action keeps it until its own push is done.
      std::weak_ptr<platform::ViewController> weak = shared_from_this();
      FTipView->OkButton()->SetTitle(QStringLiteral("我的预约"));
      // Drops the go-home action SetMessage added, so this button only leads to the user's
      // reservations.
      FTipView->OkButton()->RemoveAllActions();
      FTipView->OkButton()->AddAction([weak] {
        auto self = std::static_pointer_cast<SelectBusinessViewController>(weak.lock());
        if (!self) return;
        self->DefineButton();
        self->JumpPersonalCenter();
      });
      // The second button goes home through DefineButton, which takes its own shared owner before
      // anything is released.
      FTipView->SecondButton()->SetTitle(QStringLiteral("返回首页"));
      FTipView->SecondButton()->AddAction([this] { DefineButton(); });
      FTipView->ShowSecondButton();
      break;
    }
    case CheckOutcome::Nothing:
      break;
  }
}

void SelectBusinessViewController::GetIsEnableBookingError(const platform::Error& error) { ReservationReply::Failed(error); }

// Without a main view, nothing is shown and FTipView keeps its earlier value. kNextButtonType
// leads on through NextButton; any other type goes home.
void SelectBusinessViewController::SetMessage(const QString& text, int buttonType) {
  auto main = AppDelegate::SharedMainViewController();
  if (!main) return;
  FTipView = BusinessMessageView::Show(text, main->View());
  std::weak_ptr<platform::ViewController> weak = shared_from_this();
  FTipView->OkButton()->AddAction([weak, buttonType] {
    // A local owner: DefineButton's way home releases this screen while it runs.
    auto self = std::static_pointer_cast<SelectBusinessViewController>(weak.lock());
    if (!self) return;
    if (buttonType == kNextButtonType) {
      self->NextButton();
    } else {
      self->DefineButton();
    }
  });
}

// The local owner keeps the controller alive until BackRootView returns. FTipView is cleared so
// the destructor does not dismiss the panel a second time.
void SelectBusinessViewController::DefineButton() {
  auto self = shared_from_this();
  if (FTipView) FTipView->Dismiss();
  FTipView = nullptr;
  if (auto main = AppDelegate::SharedMainViewController()) main->BackRootView(true);
}

// Takes the panel down before pushing, so it does not stay over the description page.
void SelectBusinessViewController::NextButton() {
  if (FTipView) FTipView->Dismiss();
  FTipView = nullptr;
  LoadNextView();
}

// Pushes the user's reservations onto the main stack; without a main view nothing happens.
void SelectBusinessViewController::JumpPersonalCenter() {
  auto main = AppDelegate::SharedMainViewController();
  if (!main) return;
  main->PushViewController(std::make_shared<MyReservationViewController>(
      AppDelegate::GetxibFileNameWithName(QStringLiteral("MyReservationViewController"))));
}

// Passes the category, the service and agreement ids as integer text, and the title of row
// FIsSelectID.
void SelectBusinessViewController::LoadNextView() {
  const QVariantMap service = FBusinessArray.value(FIsSelectID).toMap();
  auto description = std::make_shared<BusinessDescriptionViewController>(
      AppDelegate::GetxibFileNameWithName(QStringLiteral("BusinessDescriptionViewController")));
  description->SetBusinessID(FMajorTypesBusinessString, QString::number(platform::IntValue(service.value(QStringLiteral("Id")))),
                             platform::TextOf(service.value(QStringLiteral("Title"))),
                             QString::number(platform::IntValue(service.value(QStringLiteral("AgreementId")))));
  if (auto main = AppDelegate::SharedMainViewController()) main->PushViewController(description);
}
