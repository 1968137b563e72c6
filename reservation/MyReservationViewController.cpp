/*
 * Shows the signed-in user's reservations in a paged table and lets a cancellable one be
 * cancelled. viewDidLoad makes this controller the table's delegate and data source, builds the
 * load-more footer button with its spinner and asks for the first page. Each successful GetBooking
 * reply appends its Data rows to FMyBusinessArray, stores Total in FAllBusinessIndex and advances
 * FPageIndex. The footer is removed once the rows held match Total. Cancelling goes through a
 * confirmation panel held in FTipView, then CancelBooking; on success the list is emptied and
 * reloaded from page one.
 */
#include "reservation/MyReservationViewController.h"

#include "reservation/MyReservationViewCell.h"
#include "reservation/ReservationPageSize.h"
#include "account/login/UserInformationObject.h"
#include "shell/BusinessMessageView.h"
#include "shell/MyBusinessButton.h"
#include "platform/core/Values.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"

namespace {

constexpr int kFooterTag = 2013;

// Shows a one-button alert with the message; no pointer to the alert view is kept here.
void Alert(const QString& message) {
  auto* alert = new platform::AlertView(QStringLiteral("提示"), message, nullptr, {QStringLiteral("确定")});
  alert->Show();
}

// Measures the wrapped text in the system font of the given size at the given width, caps it at
// 3000 and truncates it; a measured 40.7 gives 40.
int TextHeight(const QString& text, double points, int width) {
  return static_cast<int>(std::min(3000.0, platform::TextSize(text, platform::SystemFont(points), width).height()));
}

}  // namespace

MyReservationViewController::MyReservationViewController(const QString& nibName) : platform::ViewController(nibName) {}

// A confirmation panel still open sits on the main screen's view, and its button actions capture
// this controller, so it is dismissed here.
MyReservationViewController::~MyReservationViewController() {
  if (FTipView) FTipView->Dismiss();
}

// The table is a child of root, so the FMainTableView QPointer clears by itself when root is
// destroyed.
void MyReservationViewController::LoadView() {
  const QSize size = ReservationPageSize();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, Qt::white);
  FMainTableView = new platform::TableView(QRect(QPoint(0, 0), size), platform::TableViewStyle::Plain, root);
  SetView(root);
}

// Uses the main screen's content width when the main controller and its view exist, and falls back
// to the page size otherwise. The footer width and every row height depend on it.
int MyReservationViewController::MainWidth() const {
  auto main = AppDelegate::SharedMainViewController();
  return main && main->FMainView() ? main->FMainView()->width() : ReservationPageSize().width();
}

void MyReservationViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("我的预约"));
  FMainTableView->SetDelegate(this);
  FMainTableView->SetDataSource(this);
  // The footer spans the main width and is 40 high; the 40 px pull threshold in DidEndDragging
  // matches this height.
  MoreButton = new platform::Button(QRect(0, 0, MainWidth(), 40));
  platform::SetTag(MoreButton, kFooterTag);
  MoreButton->SetTitleColor(Qt::black);
  MoreButton->SetTitle(QStringLiteral("上拉加载更多"));
  MoreButton->AddAction([this] { MoreOnClick(); });
  // The spinner is a child of the button, so it scrolls with the footer and leaves with it.
  FActivity = new platform::ActivityIndicator(platform::ActivityIndicatorStyle::Gray, MoreButton);
  FActivity->setGeometry(80, 0, 40, 40);
  FMainTableView->SetTableFooterView(MoreButton);
  // FPageIndex starts at 0, so this first request asks for page 1.
  LoadNextData();
}

// Asks for page FPageIndex + 1 with kPageSize rows. FPageIndex only advances in GetBookingFinish
// on success, so a failed request is repeated for the same page. The user name is empty when there
// is no user object or account number. shared_from_this requires this controller to be owned by a
// shared_ptr when this runs.
void MyReservationViewController::LoadNextData() {
  auto main = AppDelegate::SharedMainViewController();
  if (main) main->StartLoadingAnimationWithTitle(QStringLiteral("提示"), QStringLiteral("正在请求数据..."));
  auto app = AppDelegate::Shared();
  const QString user = app && app->FUserInformationObject ? app->FUserInformationObject->AccountNumber.value_or(QString()) : QString();
  GetBooking::Send({{QStringLiteral("username"), user},
                    {QStringLiteral("pageIndex"), FPageIndex + 1},
                    {QStringLiteral("pageSize"), kPageSize},
                    {QStringLiteral("type"), true}},
                   std::static_pointer_cast<MyReservationViewController>(shared_from_this()));
}

// Returns the footer to its tappable state; does nothing once the button is gone.
void MyReservationViewController::FooterIdle() {
  if (!MoreButton) return;
  MoreButton->SetTitle(QStringLiteral("上拉加载更多"));
  MoreButton->SetEnabled(true);
  FActivity->StopAnimating();
}

// Disables the button while the spinner runs, so a tap cannot send a second request for the same
// page.
void MyReservationViewController::FooterLoading() {
  if (!MoreButton) return;
  MoreButton->SetEnabled(false);
  MoreButton->SetTitle(QStringLiteral("正在加载..."));
  FActivity->StartAnimating();
}

void MyReservationViewController::MoreOnClick() {
  FooterLoading();
  LoadNextData();
}

// With kPageSize 5 and Total 12, the first two replies leave 10 rows, so the footer goes back to
// idle. The third reply brings the count to 5 + 5 + 2 = 12, which equals Total, and the footer is
// removed. On failure the server message is shown and the paging state stays unchanged.
void MyReservationViewController::GetBookingFinish(const QVariantMap& reply) {
  if (auto main = AppDelegate::SharedMainViewController()) main->EndLoadingAnimation();
  if (!platform::BoolValue(reply.value(QStringLiteral("IsSuccess")))) {
    Alert(platform::TextOf(reply.value(QStringLiteral("Message"))));
    FooterIdle();
    return;
  }
  FMyBusinessArray += reply.value(QStringLiteral("Data")).toList();
  FAllBusinessIndex = platform::IntValue(reply.value(QStringLiteral("Total")));
  ++FPageIndex;
  // The table is reloaded before the footer is decided, so the new rows appear whether or not more
  // pages follow.
  if (FMainTableView) FMainTableView->ReloadData();
  if (FAllBusinessIndex != FMyBusinessArray.size()) {
    FooterIdle();
  } else if (MoreButton) {
    // Everything is in: the footer goes for the rest of the screen's life.
    if (FMainTableView) FMainTableView->SetTableFooterView(nullptr);
  }
}

// Only stops the loading overlay and resets the footer; no message is shown and the rows stay as
// they were.
void MyReservationViewController::GetBookingError(const platform::Error&) {
  if (auto main = AppDelegate::SharedMainViewController()) main->EndLoadingAnimation();
  FooterIdle();
}

// There is one section, and it has one row per reservation received so far.
int MyReservationViewController::NumberOfRowsInSection(platform::TableView*, int) { return FMyBusinessArray.size(); }

// Reuses a queued cell or makes one, and fills it from the row's map. When the cell has a cancel
// button, an action is added that passes the button's Index to CancelBookingButtonDwon, read when
// the button is tapped.
platform::TableViewCell* MyReservationViewController::CellForRow(platform::TableView* table, platform::IndexPath indexPath) {
  auto* cell = dynamic_cast<MyReservationViewCell*>(table->DequeueReusableCell(QStringLiteral("MyReservationViewCell")));
  if (!cell) cell = new MyReservationViewCell;
  const QVariantMap row = FMyBusinessArray.value(indexPath.row).toMap();
  cell->SetMyBusinessData(row);
  if (cell->FCancelButton) {
    MyBusinessButton* button = cell->FCancelButton;
    button->AddAction([this, button] { CancelBookingButtonDwon(button->Index); });
  }
  return cell;
}

// Text is measured 40 px narrower than the main width. The "ParentTypeName : TypeName" title at 17
// pt counts its height less 14, never below 0. Each UserBusinessInfos Content at 14 pt adds its
// height plus 5. Then 5 more, 40 for a cancellable row, and 65 are added. At width 320, a title of
// 20, two contents of 17 and a cancel button give 6 + 44 + 5 + 40 + 65 = 160.
int MyReservationViewController::RowHeight(const QVariantMap& row, int mainWidth) {
  const int w = mainWidth - 40;
  const QString title = QStringLiteral("%1 : %2").arg(platform::TextOf(row.value(QStringLiteral("ParentTypeName"))),
                                                      platform::TextOf(row.value(QStringLiteral("TypeName"))));
  int h = std::max(0, TextHeight(title, 17, w) - 14);
  for (const QVariant& item : row.value(QStringLiteral("UserBusinessInfos")).toList())
    h += TextHeight(platform::TextOf(item.toMap().value(QStringLiteral("Content"))), 14, w) + 5;
  h += 5;
  if (MyReservationViewCell::IsCancellable(row)) h += 40;
  return h + 65;
}

// Works from the row data alone, at the current main width.
int MyReservationViewController::HeightForRow(platform::TableView*, platform::IndexPath indexPath) {
  return RowHeight(FMyBusinessArray.value(indexPath.row).toMap(), MainWidth());
}

// pulled is how far the visible bottom lies past the content's end. Offset 600, height 400 and
// content 960 give 40, which is not enough; 41 loads the next page. No request is made once every
// reservation is held.
void MyReservationViewController::DidEndDragging(platform::ScrollView* scrollView, bool) {
  const int pulled = scrollView->ContentOffset().y() + scrollView->height() - scrollView->ContentSize().height();
  if (pulled > 40 && FMyBusinessArray.size() != FAllBusinessIndex) {
    FooterLoading();
    LoadNextData();
  }
}

// Shows the panel over the main screen's view and stores it; OK closes it through DefineButton.
// Without a main controller nothing is shown.
void MyReservationViewController::SetMessage(const QString& text) {
  auto main = AppDelegate::SharedMainViewController();
  if (!main) return;
  FTipView = BusinessMessageView::Show(text, main->View());
  FTipView->OkButton()->AddAction([this] { DefineButton(); });
}

// Clearing the pointer keeps the destructor and later checks from acting on a closed panel.
void MyReservationViewController::DefineButton() {
  if (FTipView) FTipView->Dismiss();
  FTipView = nullptr;
}

// Keeps the booking id for CancelBooking, then shows the confirmation. OK also sends the
// cancellation, the second button only closes the panel, and the second button is made visible.
void MyReservationViewController::CancelBookingButtonDwon(int businessId) {
  FBusinessId = businessId;
  SetMessage(QStringLiteral("您确认要取消本次预约吗?"));
  if (!FTipView) return;
  FTipView->OkButton()->AddAction([this] { CancelBooking(); });
  FTipView->SecondButton()->AddAction([this] { DefineButton(); });
  FTipView->ShowSecondButton();
}

// Sends the user name, the device token as MachineId and the stored booking id; this needs the
// same shared ownership as LoadNextData.
void MyReservationViewController::CancelBooking() {
  if (auto main = AppDelegate::SharedMainViewController())
    main->StartLoadingAnimationWithTitle(QStringLiteral("提示"), QStringLiteral("正在读取数据..."));
  auto app = AppDelegate::Shared();
  const QString user = app && app->FUserInformationObject ? app->FUserInformationObject->AccountNumber.value_or(QString()) : QString();
  CancelBooking::Send({{QStringLiteral("UserName"), user},
                       {QStringLiteral("MachineId"), app ? app->FDeviceTokenString : QString()},
                       {QStringLiteral("BookingId"), FBusinessId}},
                      std::static_pointer_cast<MyReservationViewController>(shared_from_this()));
}

// On success, paging restarts at zero and the list is emptied and redrawn empty. The booking id is
// set to -1, the server message is shown, and page 1 is requested again. On failure only the
// message is shown, and the list stays as it was.
void MyReservationViewController::CancelBookingFinish(const QVariantMap& reply) {
  auto main = AppDelegate::SharedMainViewController();
  if (main) main->EndLoadingAnimation();
  if (!platform::BoolValue(reply.value(QStringLiteral("IsSuccess")))) {
    Alert(platform::TextOf(reply.value(QStringLiteral("Message"))));
    return;
  }
  FPageIndex = 0;
  FMyBusinessArray.clear();
  if (FMainTableView) FMainTableView->ReloadData();
  FBusinessId = -1;
  if (main) main->SetMessageErrorWarning(platform::TextOf(reply.value(QStringLiteral("Message"))), 4);
  LoadNextData();
}

// An error with neither text nor a code is silent.
void MyReservationViewController::CancelBookingError(const platform::Error& error) {
  if (auto main = AppDelegate::SharedMainViewController()) main->EndLoadingAnimation();
  if (!error.Text().isEmpty() || error.code != 0) Alert(error.Text());
}
