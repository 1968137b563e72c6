/*
 * Builds the drop-down menu and routes its rows. The constructor puts a full-size shade button
 * behind a right-aligned table, and InitView fills the table from the plist and places it above
 * the view. A tap on a row is turned into its "ID" and handled by SelectRowWithID. Most rows act
 * at once and close the menu. The vehicle and licence rows hand a Router to the message processing
 * object and leave the menu open. The Router syncs the licence next if needed, then pushes the
 * chosen screen and closes the menu only if that same menu still exists.
 */
#include "menus/VerticalMenuView.h"

#include <QColor>
#include <QPointer>

#include "account/licence/DriverDataModel.h"
#include "account/licence/DriverDataProcessingObject.h"
#include "account/login/LoginProcessObject.h"
#include "account/personal/MyMessageDataProcessingObject.h"
#include "account/login/RegisterMainViewController.h"
#include "account/login/UserInformationObject.h"
#include "news/FeedbackViewController.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Values.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"
#include "shell/ScreenDirectory.h"
#include "shell/TitleStrip.h"
#include "menus/BindingGateRouting.h"

namespace {

const char kCellIdentifier[] = "VerticalMenuViewCell";
const char kMenuList[] = ":/resources/VerticalMenu.plist";

// Can return null, so every caller here checks the result before using it.
std::shared_ptr<MainViewController> Main() { return AppDelegate::SharedMainViewController(); }

// Does nothing when either the main controller or the screen is missing, so a screen that fails to
// be made is silently skipped.
void Push(const std::shared_ptr<platform::ViewController>& screen) {
  if (auto main = Main(); main && screen) main->PushViewController(screen);
}

// The cell of the nib "VerticalMenuViewCell" (no "_iPhone" variant): icon tag 1, title tag 2.
platform::TableViewCell* MakeCell() {
  // Layout for a row 150 wide and 38 high: a 20×20 icon at x 14, a title from x 44 that is 100
  // wide, and a 1-point separator on the bottom row of pixels. CellForRow finds the icon and title
  // by tags 1 and 2.
  auto* cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, QString::fromLatin1(kCellIdentifier));
  cell->SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
  platform::SetBackgroundColor(cell, Qt::transparent);
  auto* icon = new platform::ImageView(QRect(14, 9, 20, 20), cell->ContentView());
  icon->SetContentMode(platform::ContentMode::ScaleAspectFit);
  platform::SetTag(icon, 1);
  auto* title = new platform::Label(QRect(44, 0, VerticalMenuView::kTableWidth - 50, VerticalMenuView::kRowHeight),
                                    cell->ContentView());
  title->SetFont(platform::SystemFont(14));
  title->SetTextColor(Qt::white);
  platform::SetTag(title, 2);
  auto* line = new platform::View(QRect(14, VerticalMenuView::kRowHeight - 1, VerticalMenuView::kTableWidth - 14, 1),
                                  cell->ContentView());
  platform::SetBackgroundColor(line, QColor(255, 255, 255, 28));
  return cell;
}

}  // namespace

// Receives the sync answers of rows 1 and 2. The processing objects hold it until they answer;
// it reaches the menu only through a watched pointer, so a closed menu is never touched.
class VerticalMenuView::Router : public GetMyMessageStatusDelegate, public GetDriverStatusDelegate {
 public:
  explicit Router(VerticalMenuView* menu) : menu_(menu) {}

  // Set by SelectRowWithID just before the message status request and read when the answer comes.
  // The default 0 matches neither route.
  int FID = 0;

  void GetMyMessageStatusOver() override {
    auto user = UserInformationObject::LoggedInUser();
    if (!user) return;
    // Without an approved real-name examination, the binding gate handles the user and the menu is
    // not closed from here.
    if (user->RealNameExamine != BindingGateRouting::kApproved) {
      BindingGateRouting::RunGate(false);
      return;
    }
    if (FID == MyVehicles) {
      Push(ScreenDirectory::Shared().Make(QStringLiteral("MineVehicleViewController")));
      Close();
    } else if (FID == MyDriverLicence) {
      // The licence row needs a second sync. Self() gives the driver processing object a shared
      // owner of this router, so the router outlives the menu until that answer comes.
      DriverDataProcessingObject::GetDriverDataProcessingObject()->GetDriverStatus(Self());
    }
  }

  void GetDriverStatusOver(const QList<QVariantMap>& rows) override {
    // Emptiness is noted before the rows are handed to TakeDriverRows. When that returns no state,
    // nothing is pushed and the menu stays open.
    const bool none = rows.isEmpty();
    const std::optional<int> state = BindingGateRouting::TakeDriverRows(rows);
    if (!state) return;
    if (none) {
      Push(BindingGateRouting::LicenceScreen(0));
    } else if (*state == BindingGateRouting::kUnderExamination) {
      // The menu stays open under the prompt.
      BindingGateRouting::ShowPrompt(QString::fromUtf8(BindingGateRouting::kLicenceUnderExaminationMessage));
      return;
    } else if (*state != 0) {
      // A stored row in state 0 opens nothing from here, only closes the menu.
      Push(BindingGateRouting::LicenceScreen(*state));
    }
    Close();
  }

  // Filled in right after construction. Self() locks it to pass an owning pointer to the
  // processing objects.
  std::weak_ptr<Router> weak;

 private:
  std::shared_ptr<Router> Self() { return weak.lock(); }
  // Only the menu that asked is closed, and only while it is still there.
  void Close() {
    // CloseMenu is static and acts on whatever menu the strip has open. Checking the watched
    // pointer keeps a late answer from closing a newer menu.
    if (menu_) VerticalMenuView::CloseMenu();
  }

  QPointer<VerticalMenuView> menu_;
};

// The shade is added before the table, so the table sits above it and only touches outside the
// table close the menu. The table starts with zero height until InitView sizes it.
VerticalMenuView::VerticalMenuView(QWidget* parent) : platform::View(parent) {
  if (parent) setGeometry(QRect(QPoint(0, 0), parent->size()));
  platform::SetBackgroundColor(this, QColor(0, 0, 0, 90));
  // The shade around the table closes the menu.
  auto* shade = new platform::Button(QRect(QPoint(0, 0), size()), this);
  shade->setObjectName(QStringLiteral("HiddenVerticalNavigation"));
  shade->AddAction([this] { HiddenVerticalNavigation(); });

  table_ = new platform::TableView(QRect(width() - kTableWidth, 0, kTableWidth, 0), platform::TableViewStyle::Plain, this);
  table_->setObjectName(QStringLiteral("FButtonTableView"));
  platform::SetBackgroundColor(table_, PublicFunction::GetColorWithString(QStringLiteral("#1F2D3D")));
  table_->RegisterCellFactory(QString::fromLatin1(kCellIdentifier), [] { return MakeCell(); });

  router_ = std::make_shared<Router>(this);
  // Must follow make_shared at once. Before this, Self() would return null.
  router_->weak = router_;
}

// Each deleted menu lets the binding gate go.
VerticalMenuView::~VerticalMenuView() { BindingGateRouting::ReleaseGate(); }

int VerticalMenuView::FID() const { return router_->FID; }

void VerticalMenuView::InitView() {
  // Cleared first so calling InitView again does not duplicate rows.
  rows_.clear();
  const bool loggedIn = UserInformationObject::LoggedInUser() != nullptr;
  if (const auto list = platform::ReadPlist(QString::fromLatin1(kMenuList))) {
    for (const QVariant& entry : list->toList()) {
      const QVariantMap row = entry.toMap();
      // Logged out, every row is kept. Logged in, only rows whose "IsLoggedShowBool" is true are
      // kept.
      if (!loggedIn || platform::BoolValue(row.value(QStringLiteral("IsLoggedShowBool")))) rows_.append(row);
    }
  }
  // For example, 5 rows give 5 × 38 = 190. The table is placed at y = -190, fully above the view
  // and right-aligned. If the plist cannot be read, the table has height 0.
  const int height = static_cast<int>(rows_.size()) * kRowHeight;
  table_->setGeometry(width() - table_->width(), -height, table_->width(), height);
  table_->SetScrollEnabled(false);
  table_->SetSeparatorStyle(platform::TableViewSeparatorStyle::None);
  table_->SetDataSource(this);
  table_->SetDelegate(this);
  table_->ReloadData();
}

void VerticalMenuView::HiddenVerticalNavigation() { CloseMenu(); }

int VerticalMenuView::NumberOfRowsInSection(platform::TableView*, int) { return static_cast<int>(rows_.size()); }

int VerticalMenuView::HeightForRow(platform::TableView*, platform::IndexPath) { return kRowHeight; }

platform::TableViewCell* VerticalMenuView::CellForRow(platform::TableView* table, platform::IndexPath indexPath) {
  platform::TableViewCell* cell = table->DequeueReusableCell(QString::fromLatin1(kCellIdentifier));
  if (!cell) cell = MakeCell();
  // An out-of-range row gives an empty map, so the cell shows no image and an empty title.
  const QVariantMap row = rows_.value(indexPath.row);
  if (auto* icon = platform::ViewWithTag<platform::ImageView>(cell, 1))
    icon->SetImage(platform::Image::Named(platform::TextOf(row.value(QStringLiteral("LogoImageName")))));
  if (auto* title = platform::ViewWithTag<platform::Label>(cell, 2)) title->SetText(platform::TextOf(row.value(QStringLiteral("Title"))));
  return cell;
}

void VerticalMenuView::DidSelectRow(platform::TableView*, platform::IndexPath indexPath) {
  // An ID that matches no case falls to the default and only closes the menu.
  SelectRowWithID(platform::IntValue(rows_.value(indexPath.row).value(QStringLiteral("ID"))));
}

void VerticalMenuView::SelectRowWithID(int rowID) {
  // Builds the nib name for a screen class through the app delegate.
  const auto nib = [](const char* name) { return AppDelegate::GetxibFileNameWithName(QString::fromLatin1(name)); };
  switch (rowID) {
    case MyVehicles:
    case MyDriverLicence:
      platform::Analytics::Instance().Event(rowID == MyVehicles ? QStringLiteral("HomePageMyVehicleID")
                                                                : QStringLiteral("HomePageDrivingLicenceID"));
      // When logged in, the request goes out and the early return skips CloseMenu. The Router
      // closes the menu once the answers arrive.
      if (UserInformationObject::LoggedInUser()) {
        // The menu stays open until the personal information is in.
        router_->FID = rowID;
        MyMessageDataProcessingObject::GetMyMessageDataProcessingObject()->GetMyMessageStatus(router_);
        return;
      }
      // When logged out, the login prompt is shown and the break reaches CloseMenu.
      if (auto main = Main()) main->SetPromptDialogBoxType(LoginPromptView);
      break;
    case Register:
      Push(std::make_shared<RegisterMainViewController>(nib("RegisterMainViewController")));
      break;
    case PasswordRecovery:
      LoginProcessObject::ShowPasswordRecovery();
      break;
    case Feedback:
      Push(std::make_shared<FeedbackViewController>(nib("FeedbackViewController")));
      break;
    case Share:
      Push(ScreenDirectory::Shared().Make(QStringLiteral("ShareViewController")));
      break;
    case Login:
      LoginProcessObject::GetLoginProcessObject()->ShowLoginViewWithLoginViewType(LoginProcessObject::BackToAskingScreen, false);
      break;
    default:
      break;
  }
  // Reached by every row except a logged-in vehicle or licence tap, including unknown IDs.
  CloseMenu();
}

void VerticalMenuView::CloseMenu() {
  auto main = Main();
  TitleStrip* strip = main ? main->FWeatherView() : nullptr;
  // Only acts while the strip's flag says the menu is open, so calling this with the menu closed
  // changes nothing.
  if (strip && strip->IsShowVerticalMenuViewBool) strip->ShowVerticalMenuView();
}

void VerticalMenuView::MenuWillClose() {
  // When no user is logged in, the processing objects are left alone.
  if (!UserInformationObject::LoggedInUser()) return;
  DriverDataProcessingObject::DriverDataProcessingObjectdealloc();
  MyMessageDataProcessingObject::MyMessageDataProcessingObjectdealloc();
}
