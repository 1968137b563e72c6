/*
 * Fits the shell's pull-down list to the reservation forms: rows are 14-point left-aligned labels
 * on transparent separators. Each row index has its own reusable cell, filled from the base
 * class's FItemsArray. A tap is passed to the owner as the row index.
 */
#include "reservation/SelectPlateTypesTableView.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewTools.h"

namespace {
constexpr int kTextTag = 1;
}  // namespace

SelectPlateTypesTableView::SelectPlateTypesTableView(QWidget* parent) : VehicleSelectPlateTypesTableView(parent) {
  FItemTableView()->SetSeparatorColor(Qt::transparent);
}

platform::TableViewCell* SelectPlateTypesTableView::CellForRow(platform::TableView* table, platform::IndexPath indexPath) {
  // Each row index has its own reusable cell; every fill shows the list given last.
  const QString identifier = QStringLiteral("Cell%1").arg(indexPath.row);
  auto* cell = table->DequeueReusableCell(identifier);
  if (!cell) {
    cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, identifier);
    cell->SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // The cell and label take the table's width and row height only when first made; a reused cell
    // keeps its old size.
    cell->resize(table->width(), table->RowHeight());
    auto* label = new platform::Label(QRect(0, 0, table->width(), table->RowHeight()), cell->ContentView());
    platform::SetTag(label, kTextTag);
    label->SetFont(platform::SystemFont(14));
    label->SetTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (auto* label = platform::ViewWithTag<platform::Label>(cell->ContentView(), kTextTag))
    label->SetText(FItemsArray().value(indexPath.row));
  return cell;
}

// Tells only the owner; the base list's own choice handling is replaced by this override.
void SelectPlateTypesTableView::DidSelectRow(platform::TableView*, platform::IndexPath indexPath) {
  if (auto* delegate = delegate_.Get()) delegate->SelectTypeTableView(this, indexPath.row);
}
