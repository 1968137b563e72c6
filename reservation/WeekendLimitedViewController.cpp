/*
 * Lists the service stations open on a chosen weekend day. LoadView builds three parts: a top bar
 * with the date field, a button laid over that field and a query button; the station table below
 * it; and a hint strip with a close button over the table's top. viewDidLoad wires up the table
 * and asks the server for its working weekend days. GetDatesFinish adds the weekend calendar under
 * the hint strip and shows both. Picking a day fills the field, the query hides the calendar and
 * asks for that day's stations, and tapping a row opens that station's map.
 */
#include "reservation/WeekendLimitedViewController.h"

#include "reservation/OrvelView.h"
#include "reservation/ReservationPageSize.h"
#include "reservation/ServiceOutletsTableViewCell.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTools.h"
#include "shell/ScreenDirectory.h"
#include "shell/ScreenFeedback.h"

namespace {

// Height of the top bar. The table and the hint strip both start at this y.
constexpr int kTopHeight = 50;
constexpr int kControlHeight = 36;

// Makes a rounded button with a coloured background and a white 15-size title, added as a child of
// parent.
platform::Button* FlatButton(const QRect& frame, const QString& title, const QColor& colour, QWidget* parent) {
  auto* button = new platform::Button(frame, parent);
  button->SetTitle(title);
  button->SetTitleColor(Qt::white);
  button->SetTitleFont(platform::SystemFont(15));
  platform::SetBackgroundColor(button, colour);
  platform::SetCornerRadius(button, 4);
  return button;
}

}  // namespace

WeekendLimitedViewController::WeekendLimitedViewController(const QString& nibName) : platform::ViewController(nibName) {}

WeekendLimitedViewController::~WeekendLimitedViewController() {
  // Before this controller goes, clears the calendar's and the table's links back to it and takes
  // the calendar out of its parent view.
  if (FOrvelView) {
    FOrvelView->setDelegate(nullptr);
    platform::RemoveFromSuperview(FOrvelView);
  }
  if (FServiceOutletsTableView) {
    FServiceOutletsTableView->SetDelegate(nullptr);
    FServiceOutletsTableView->SetDataSource(nullptr);
  }
}

void WeekendLimitedViewController::LoadView() {
  const QSize size = ReservationPageSize();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, platform::ColorWithString(QStringLiteral("#f2f2f2")));
  const QColor blue = platform::ColorWithString(QStringLiteral("#158AFF"));

  FTopView = new platform::View(QRect(0, 0, size.width(), kTopHeight), root);
  platform::SetBackgroundColor(FTopView, Qt::white);
  auto* dateLabel = new platform::Label(QRect(10, 8, 45, 34), FTopView);
  dateLabel->SetText(QStringLiteral("日期:"));
  dateLabel->SetFont(platform::SystemFont(15));
  FDateTextField = new platform::TextField(QRect(55, 8, 150, 34), FTopView);
  FDateTextField->SetPlaceholder(QStringLiteral("请选择周末日期"));
  FDateTextField->SetFont(platform::SystemFont(15));
  platform::SetBorder(FDateTextField, 1, platform::ColorWithString(QStringLiteral("#DCDDDD")));
  FDateTextField->SetChosen(true);
  // The day comes from the calendar only: the field opens it.
  auto* opener = new platform::Button(FDateTextField->geometry(), FTopView);
  // The button has the field's geometry and is added after it, so it sits on top of the field and
  // receives its taps.
  platform::SetTag(opener, kShowDateButtonTag);
  opener->AddAction([this] { ShowSelectDateButtonDown(); });
  auto* query = FlatButton(QRect(size.width() - 100, 8, 90, 34), QStringLiteral("查询"), blue, FTopView);
  platform::SetTag(query, kQueryButtonTag);
  query->AddAction([this] { QueryButtonDown(); });

  FServiceOutletsTableView =
      new platform::TableView(QRect(0, kTopHeight, size.width(), size.height() - kTopHeight), platform::TableViewStyle::Plain, root);

  // The hint strip overlaps the table's top rows and is inset by 1 on each side. viewDidLoad hides
  // it until the calendar arrives.
  FControlDateView = new platform::View(QRect(1, kTopHeight, size.width() - 2, kControlHeight), root);
  platform::SetBackgroundColor(FControlDateView, platform::ColorWithString(QStringLiteral("#E8EEF8")));
  auto* hint = new platform::Label(QRect(14, 0, 200, kControlHeight), FControlDateView);
  hint->SetText(QStringLiteral("请选择要查询的周末日期"));
  hint->SetFont(platform::SystemFont(14));
  hint->SetTextColor(platform::ColorWithString(QStringLiteral("#4B5866")));
  // The close button sits 64 in from the strip's right edge. With a 318-wide strip it starts at
  // 254 and, being 54 wide, leaves 10 at the right.
  auto* close = FlatButton(QRect(FControlDateView->width() - 64, 5, 54, 26), QStringLiteral("关闭"), blue, FControlDateView);
  platform::SetTag(close, kHideDateButtonTag);
  close->AddAction([this] { HiddenSelectDateButtonDown(); });
  SetView(root);
}

void WeekendLimitedViewController::viewDidLoad() {
  // FTipString becomes the screen title only if SetTipString was called before the view loaded.
  ScreenFeedback::SetTitle(FTipString);
  FServiceOutletsTableView->SetDelegate(this);
  FServiceOutletsTableView->SetDataSource(this);
  FDatasArray.clear();
  // The row height comes from the cell's nib frame, read once here. HeightForRow returns that
  // height for every row.
  FTableViewCellRect = ServiceOutletsTableViewCell::NibFrame();
  // Stays hidden until GetDatesFinish has days to show.
  FControlDateView->hide();
  ScreenFeedback::StartLoading(QStringLiteral("正在读取数据..."));
  // The dates request is sent once each time the view loads, and its reply builds the calendar.
  // The controller must already be held by a shared_ptr for shared_from_this to work.
  GetDates::Send(std::static_pointer_cast<WeekendLimitedViewController>(shared_from_this()));
}

void WeekendLimitedViewController::GetDatesFinish(const QVariantMap& reply) {
  ScreenFeedback::EndLoading();
  // On a failed reply the server's Message is shown and no calendar is built. The opener can then
  // show only the hint strip.
  if (!ScreenFeedback::Succeeded(reply)) {
    ScreenFeedback::Alert(platform::TextOf(reply.value(QStringLiteral("Message"))));
    return;
  }
  // If the view is gone by the time the reply arrives, nothing is built.
  if (!View()) return;
  const QVariant data = reply.value(QStringLiteral("Data"));
  // QRect::bottom() is top + height - 1. With the strip at y 50 and 36 high, the calendar
  // therefore starts at 85 + 1 + 1 = 87, just below the strip.
  FOrvelView = new OrvelView(1, QRect(1, FControlDateView->geometry().bottom() + 1, 318, 270), View());
  FOrvelView->setDelegate(this);
  // A null Data gives an empty list of selectable days. Any other value is converted with toList.
  FOrvelView->setFCanSelectItemArray(platform::IsNull(data) ? QVariantList() : data.toList());
  FOrvelView->show();
  // Shows the strip and the calendar and raises them over the table.
  SHowOrHiddenSelectDateView(false);
}

void WeekendLimitedViewController::GetDatesError(const platform::Error& error) {
  ScreenFeedback::EndLoading();
  ScreenFeedback::ErrorAlert(error);
}

void WeekendLimitedViewController::calendar(MonthCalendarView*, const QDate& date) {
  FSelectItemDate = date;
  // The field shows the day as formatted by GetStations::DateText, and QueryButtonDown sends that
  // same text.
  FDateTextField->SetText(GetStations::DateText(date));
}

void WeekendLimitedViewController::QueryButtonDown() {
  // With no day chosen the field is empty, so nothing happens.
  if (FDateTextField->Text().isEmpty()) return;
  // Hides the calendar before loading so that the result table can be seen.
  SHowOrHiddenSelectDateView(true);
  ScreenFeedback::StartLoading(QStringLiteral("正在读取数据..."));
  GetStations::Send({{QStringLiteral("date"), FDateTextField->Text()}},
                    std::static_pointer_cast<WeekendLimitedViewController>(shared_from_this()));
}

void WeekendLimitedViewController::GetStationsFinish(const QVariantMap& reply) {
  ScreenFeedback::EndLoading();
  if (!ScreenFeedback::Succeeded(reply)) {
    ScreenFeedback::Alert(platform::TextOf(reply.value(QStringLiteral("Message"))));
    return;
  }
  // The old rows are cleared even when the new Data is not a list. Such a reply leaves the table
  // empty.
  FDatasArray.clear();
  const QVariant data = reply.value(QStringLiteral("Data"));
  if (data.metaType() == QMetaType::fromType<QVariantList>()) FDatasArray += data.toList();
  if (FServiceOutletsTableView) FServiceOutletsTableView->ReloadData();
}

void WeekendLimitedViewController::GetStationsError(const platform::Error& error) {
  ScreenFeedback::EndLoading();
  ScreenFeedback::ErrorAlert(error);
}

// hidden true hides both views. false shows them and raises the strip and then the calendar, so
// the calendar ends up on top of its siblings in the root view.
void WeekendLimitedViewController::SHowOrHiddenSelectDateView(bool hidden) {
  if (FOrvelView) FOrvelView->setVisible(!hidden);
  if (FControlDateView) FControlDateView->setVisible(!hidden);
  if (!hidden) {
    if (FControlDateView) FControlDateView->raise();
    if (FOrvelView) FOrvelView->raise();
  }
}

void WeekendLimitedViewController::ShowSelectDateButtonDown() {
  // Acts only while the strip is hidden, so further taps while it is open do nothing.
  if (FControlDateView && FControlDateView->isHidden()) SHowOrHiddenSelectDateView(false);
}

void WeekendLimitedViewController::HiddenSelectDateButtonDown() { SHowOrHiddenSelectDateView(true); }

int WeekendLimitedViewController::NumberOfRowsInSection(platform::TableView*, int) {
  return static_cast<int>(FDatasArray.size());
}

platform::TableViewCell* WeekendLimitedViewController::CellForRow(platform::TableView* table, platform::IndexPath indexPath) {
  // Reuses a queued cell if it is a ServiceOutletsTableViewCell. If there is no queued cell, or it
  // is of another type, a new one is made at the table's width.
  auto* cell = dynamic_cast<ServiceOutletsTableViewCell*>(table->DequeueReusableCell(ServiceOutletsTableViewCell::kIdentifier));
  if (!cell) cell = new ServiceOutletsTableViewCell(table->width());
  // QVariantList::value gives a default QVariant for an out-of-range row, and toMap turns that
  // into an empty map.
  cell->Fill(FDatasArray.value(indexPath.row).toMap());
  return cell;
}

int WeekendLimitedViewController::HeightForRow(platform::TableView*, platform::IndexPath) { return FTableViewCellRect.height(); }

void WeekendLimitedViewController::DidSelectRow(platform::TableView*, platform::IndexPath indexPath) {
  // The row's whole data is passed as the station map screen's argument, and Push receives
  // whatever Make returns.
  ScreenFeedback::Push(
      ScreenDirectory::Shared().Make(QStringLiteral("ServiceStationMapViewController"), FDatasArray.value(indexPath.row)));
}
