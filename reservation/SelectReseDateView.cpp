/*
 * Shows one day's time slots as a scrolling list of 40-pixel rows. InitWithItemFrame places the
 * view and connects its table, setFDateArray stores the slots, and TableViewLoadDate reloads them.
 * FitRows then sizes the view to its rows. Each slot shows its "FullName", and a true "Full" greys
 * the row and blocks the choice, so the delegate hears only of open slots.
 */
#include "reservation/SelectReseDateView.h"

#include <algorithm>

#include "platform/core/Values.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewTools.h"

namespace {

const QString kIdentifier = QStringLiteral("SelectReseDate");
constexpr int kLabelTag = 1;

}  // namespace

SelectReseDateView::SelectReseDateView(QWidget* parent) : platform::View(parent) {
  FTableView = new platform::TableView(platform::TableViewStyle::Plain, this);
}

// Must run before any row shows, since the constructor makes the table without a data source or
// delegate.
void SelectReseDateView::InitWithItemFrame(const QRect& frame) {
  setGeometry(frame);
  FTableView->setGeometry(QRect(QPoint(0, 0), frame.size()));
  FTableView->SetDataSource(this);
  FTableView->SetDelegate(this);
  FTableView->SetAllowsSelection(true);
  FTableView->SetSeparatorStyle(platform::TableViewSeparatorStyle::None);
  platform::SetBackgroundColor(FTableView, Qt::white);
  platform::SetBorder(FTableView, 1, QColor(Qt::lightGray));
}

void SelectReseDateView::TableViewLoadDate() { FTableView->ReloadData(); }

void SelectReseDateView::FitRows(int maxHeight) {
  // For example, with a maxHeight of 200, 3 slots give 120, 8 slots give 200 and scroll, and no
  // slots give 40. Because max is applied last, a maxHeight under 40 still gives 40.
  const int height = std::max(kRowHeight, std::min(static_cast<int>(FDateArray.size()) * kRowHeight, maxHeight));
  resize(width(), height);
  FTableView->setGeometry(0, 0, width(), height);
}

int SelectReseDateView::NumberOfRowsInSection(platform::TableView*, int) { return static_cast<int>(FDateArray.size()); }

platform::TableViewCell* SelectReseDateView::CellForRow(platform::TableView* table, platform::IndexPath indexPath) {
  platform::TableViewCell* cell = table->DequeueReusableCell(kIdentifier);
  if (!cell) {
    cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, kIdentifier);
    // The cell is a fixed 278 wide with a 268-wide label, not sized from the table.
    cell->resize(278, kRowHeight);
    cell->SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
    auto* label = new platform::Label(QRect(5, 0, 268, kRowHeight), cell->ContentView());
    platform::SetTag(label, kLabelTag);
    label->SetFont(platform::SystemFont(12));
    label->SetNumberOfLines(0);
    label->SetTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // With the table's separators off, this 1-pixel image at y 38 is the line between rows.
    auto* line = new platform::ImageView(QRect(5, 38, 268, 1), cell->ContentView());
    line->SetImage(platform::Image::Named(QStringLiteral("办事指南-网点导航-预约页-时间列表分隔线.png")));
  }
  const QVariantMap slot = FDateArray.value(indexPath.row).toMap();
  auto* label = platform::ViewWithTag<platform::Label>(cell, kLabelTag);
  label->SetText(platform::TextOf(slot.value(QStringLiteral("FullName"))));
  // A full slot is drawn grey and an open one black, set again at every fill because cells are
  // shared.
  label->SetTextColor(platform::BoolValue(slot.value(QStringLiteral("Full"))) ? platform::ColorWithString(QStringLiteral("#B5B5B6"))
                                                                               : QColor(Qt::black));
  return cell;
}

// Matches the row height FitRows reckons with.
int SelectReseDateView::HeightForRow(platform::TableView*, platform::IndexPath) { return kRowHeight; }

void SelectReseDateView::DidSelectRow(platform::TableView*, platform::IndexPath indexPath) {
  // Taps on a full slot are ignored; the delegate gets the index into FDateArray.
  if (platform::BoolValue(FDateArray.value(indexPath.row).toMap().value(QStringLiteral("Full")))) return;
  if (SelectReseDateDelegate* delegate = delegate_.Get()) delegate->SelectTypeTableViewTypeWithID(indexPath.row);
}
