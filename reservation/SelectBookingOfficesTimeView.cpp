/*
 * Builds and runs the slot chooser for office bookings: a two-button day bar over orange marks, a
 * list of the shown day's slots with a tip label in the same frame, and back and close buttons in
 * a footer. SetTimesData stores both days' lists, connects the table to this view and reloads it.
 * After that, FSelectDaysTypeInteger decides through ShownDay which list the table, the row count
 * and the tip all read. Switching days tells the delegate with isCloseView false. Choosing a row,
 * closing or going back tells it with true and then removes the view from its parent.
 */
#include "reservation/SelectBookingOfficesTimeView.h"

#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModalKeys.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewTools.h"
#include "shell/PublicFunction.h"

namespace {

// Height of the day bar; the list begins one pixel lower, below the 1-pixel divider.
constexpr int kDayBarHeight = 48;
// Footer band for the back and close buttons, which sit 8 pixels into it and are 34 pixels tall.
constexpr int kFootHeight = 50;
// Tag of the slot label inside each cell's content view; CellForRow finds the label again by it
// when a cell is reused.
constexpr int kSlotTextTag = 1;

// Turns a Latin-1 colour text such as "#dddddd" into a QColor through the shell's parser.
QColor Colour(const char* text) { return PublicFunction::GetColorWithString(QString::fromLatin1(text)); }

// Black text normally and white when selected, so the selected day reads over the orange mark
// lying under it.
platform::Button* DayButton(const QRect& frame, const QString& title, int tag, QWidget* parent) {
  auto* button = new platform::Button(frame, parent);
  platform::SetTag(button, tag);
  button->SetTitle(title);
  button->SetTitleFont(platform::SystemFont(16));
  button->SetTitleColor(Qt::black);
  button->SetTitleColor(Qt::white, platform::ControlState::Selected);
  return button;
}

// The mark ignores input and is lowered below its siblings, so a tap on the day bar reaches the
// button drawn over it.
QWidget* Mark(const QRect& frame, QWidget* parent) {
  auto* mark = new platform::View(frame, parent);
  platform::SetBackgroundColor(mark, Colour("#FF6633"));
  platform::SetUserInteractionEnabled(mark, false);
  mark->lower();
  return mark;
}

}  // namespace

SelectBookingOfficesTimeView::SelectBookingOfficesTimeView(const QSize& size) : platform::View(QRect(QPoint(0, 0), size)) {
  platform::SetBackgroundColor(this, Qt::white);
  // For an odd width such as 375, tomorrow gets 187 and the day after gets 375 - 187 = 188, so the
  // two halves always fill the bar.
  const int half = size.width() / 2;
  // The marks lie under the buttons: the chosen day's button shows white on orange.
  FTomorrowSelectImageView = Mark(QRect(0, 0, half, kDayBarHeight), this);
  FDayAfterTomorrowSelectImageView = Mark(QRect(half, 0, size.width() - half, kDayBarHeight), this);
  FTomorrowButton = DayButton(QRect(0, 0, half, kDayBarHeight), QStringLiteral("明天"), kTomorrowButton, this);
  FDayAfterButton = DayButton(QRect(half, 0, size.width() - half, kDayBarHeight), QStringLiteral("后天"), kDayAfterButton, this);
  FTomorrowButton->AddAction([this] { SelectDaysButtonDown(kTomorrowButton); });
  FDayAfterButton->AddAction([this] { SelectDaysButtonDown(kDayAfterButton); });
  auto* line = new platform::View(QRect(0, kDayBarHeight, size.width(), 1), this);
  platform::SetBackgroundColor(line, Colour("#dddddd"));

  // The list fills the space between divider and footer: a 400-high view gives 400 - 48 - 1 - 50 =
  // 301 pixels. The tip label takes the same frame, and SetImageViewSelctStatus shows just one of
  // the two.
  const QRect listFrame(0, kDayBarHeight + 1, size.width(), size.height() - kDayBarHeight - 1 - kFootHeight);
  FSelectTimesTableView = new platform::TableView(listFrame, platform::TableViewStyle::Plain, this);
  FTipLabel = new platform::Label(listFrame, this);
  FTipLabel->SetTextAlignment(Qt::AlignCenter);
  FTipLabel->SetTextColor(Colour("#999999"));
  FTipLabel->SetFont(platform::SystemFont(15));
  FTipLabel->SetText(QStringLiteral("当日暂无可预约的时间段"));

  // Back runs from 20 to half - 10 and close from half + 10 to width - 20: 20-pixel outer margins
  // and a 20-pixel gap in the middle.
  const int footY = size.height() - kFootHeight + 8;
  FBackButton = new platform::Button(QRect(20, footY, half - 30, 34), this);
  FBackButton->SetTitle(QStringLiteral("返回"));
  FBackButton->SetTitleColor(Qt::white);
  platform::SetBackgroundColor(FBackButton, Colour("#9a9a9a"));
  platform::SetCornerRadius(FBackButton, 4);
  FBackButton->AddAction([this] { BackButtonDown(); });
  FCloseButton = new platform::Button(QRect(half + 10, footY, size.width() - half - 30, 34), this);
  FCloseButton->SetTitle(QStringLiteral("关闭"));
  FCloseButton->SetTitleColor(Qt::white);
  platform::SetBackgroundColor(FCloseButton, Colour("#fe5000"));
  platform::SetCornerRadius(FCloseButton, 4);
  FCloseButton->AddAction([this] { SelectOverButtonDown(); });
  // Over its shade it holds the keys; Escape closes it as 关闭 does, keeping what is chosen. Tab
  // reaches the day's slots, chosen by the arrows and Return.
  platform::ModalKeys::Hold(this, {FTomorrowButton, FDayAfterButton, FBackButton, FCloseButton}, FCloseButton)
      ->SetStops({FSelectTimesTableView});
}

// Clears the table's data source and delegate, both set to this view by SetTimesData, so the table
// is left holding neither pointer.
SelectBookingOfficesTimeView::~SelectBookingOfficesTimeView() {
  FSelectTimesTableView->SetDataSource(nullptr);
  FSelectTimesTableView->SetDelegate(nullptr);
}

// Until this is called the table has no data source and shows nothing. A daysType of -1 falls back
// to 1 (tomorrow), and daysId is kept as given, with -1 meaning no slot.
void SelectBookingOfficesTimeView::SetTimesData(const QVariantList& tomorrow, const QVariantList& dayAfterTomorrow,
                                                int daysType, int daysId) {
  FTomorrowBookingOfficesTimesArray = tomorrow;
  FDayAfterTomorrowBookingOfficesTimesArray = dayAfterTomorrow;
  FSelectDaysTypeInteger = daysType == -1 ? 1 : daysType;
  FSelectDaysIDInteger = daysId;
  FSelectTimesTableView->SetDataSource(this);
  FSelectTimesTableView->SetDelegate(this);
  platform::SetBackgroundColor(FSelectTimesTableView, Qt::transparent);
  FSelectTimesTableView->SetSeparatorColor(Colour("#eeeeee"));
  FSelectTimesTableView->SetRowHeight(kSlotHeight);
  FSelectTimesTableView->ReloadData();
  // Runs after the reload so that the marks and the tip-or-list choice match the stored day.
  SetImageViewSelctStatus(FSelectDaysTypeInteger);
}

// Only 1 selects tomorrow; 2, or any other value, selects the day after's list.
const QVariantList& SelectBookingOfficesTimeView::ShownDay() const {
  return FSelectDaysTypeInteger == 1 ? FTomorrowBookingOfficesTimesArray : FDayAfterTomorrowBookingOfficesTimesArray;
}

// Exactly one button is selected and one mark is visible. With daysType 2 and an empty day-after
// list, the tip shows and the table hides.
void SelectBookingOfficesTimeView::SetImageViewSelctStatus(int daysType) {
  const bool tomorrow = daysType == 1;
  FTomorrowButton->SetSelected(tomorrow);
  FTomorrowSelectImageView->setVisible(tomorrow);
  FDayAfterButton->SetSelected(!tomorrow);
  FDayAfterTomorrowSelectImageView->setVisible(!tomorrow);
  const bool empty = ShownDay().isEmpty();
  FTipLabel->setVisible(empty);
  FSelectTimesTableView->setVisible(!empty);
}

int SelectBookingOfficesTimeView::NumberOfRowsInSection(platform::TableView*, int) { return static_cast<int>(ShownDay().size()); }

// Each row index gets its own reuse identifier, e.g. "Cell3". The label is built only when a cell
// is first made, and its text is rewritten on every fill.
platform::TableViewCell* SelectBookingOfficesTimeView::CellForRow(platform::TableView* table, platform::IndexPath indexPath) {
  const QString identifier = QStringLiteral("Cell%1").arg(indexPath.row);
  auto* cell = table->DequeueReusableCell(identifier);
  if (!cell) {
    cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, identifier);
    cell->resize(table->width(), kSlotHeight);
    auto* label = new platform::Label(QRect(20, 0, table->width() - 40, kSlotHeight), cell->ContentView());
    platform::SetTag(label, kSlotTextTag);
    label->SetFont(platform::SystemFont(16));
    label->SetTextAlignment(Qt::AlignCenter);
  }
  // QVariantList::value gives a default QVariant past the end, so an out-of-range row reads from
  // an empty map.
  platform::ViewWithTag<platform::Label>(cell->ContentView(), kSlotTextTag)
      ->SetText(platform::TextOf(ShownDay().value(indexPath.row).toMap().value(QStringLiteral("BookTime"))));
  return cell;
}

// Switching day drops the slot choice to -1 and tells the delegate without closing; this is the
// only call with isCloseView false.
void SelectBookingOfficesTimeView::SelectDaysButtonDown(int daysType) {
  FSelectDaysTypeInteger = daysType;
  FSelectDaysIDInteger = -1;
  SetImageViewSelctStatus(daysType);
  FSelectTimesTableView->ReloadData();
  // Another day's list starts at its first slot, not where the last one was scrolled to.
  FSelectTimesTableView->SetContentOffset(QPoint(0, 0));
  if (auto* delegate = delegate_.Get()) delegate->SelectItemWithDaysType(daysType, -1, false);
}

// A tapped slot closes the chooser at once with the shown day and the row's index.
void SelectBookingOfficesTimeView::DidSelectRow(platform::TableView*, platform::IndexPath indexPath) {
  FSelectDaysIDInteger = indexPath.row;
  Close(FSelectDaysTypeInteger, FSelectDaysIDInteger);
}

void SelectBookingOfficesTimeView::BackButtonDown() {
  // Only a day without slots can be left this way; otherwise a slot is chosen.
  if (!FTipLabel->isVisible()) return;
  // Both fields go to -1 before Close, so the delegate hears "no day, no slot".
  FSelectDaysTypeInteger = -1;
  FSelectDaysIDInteger = -1;
  Close(-1, -1);
}

// The slot index may still be -1 if no row was tapped since the last day switch.
void SelectBookingOfficesTimeView::SelectOverButtonDown() {
  // Closing keeps the day and slot shown, and says so, so the page takes its shade away too.
  Close(FSelectDaysTypeInteger, FSelectDaysIDInteger);
}

// The delegate is told while the view is still in place, then the view leaves its parent; if Get
// gives null, the view only closes.
void SelectBookingOfficesTimeView::Close(int daysType, int daysId) {
  if (auto* delegate = delegate_.Get()) delegate->SelectItemWithDaysType(daysType, daysId, true);
  platform::RemoveFromSuperview(this);
}
