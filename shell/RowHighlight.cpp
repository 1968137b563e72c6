/*
 * Moves the text highlight from the previously chosen row to a newly chosen one in section 0 of a
 * table. Only cells the table can return are recoloured. Rows built later must take their colour
 * from ColorFor.
 */
#include "shell/RowHighlight.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewTools.h"

namespace {

void Paint(platform::TableView* table, int row, int labelTag, const QColor& color) {
  // Skips -1, the value before any row has been chosen.
  if (row < 0) return;
  platform::TableViewCell* cell = table->CellForRow({0, row});
  if (!cell) return;
  if (auto* label = platform::ViewWithTag<platform::Label>(cell, labelTag)) label->SetTextColor(color);
}

}  // namespace

void RowHighlight::Move(platform::TableView* table, int row, int labelTag) {
  // The old row is painted plain before the index is replaced. Reversing these steps would lose
  // the row that needs unpainting.
  Paint(table, FLastIndexInteger, labelTag, off_);
  FLastIndexInteger = row;
  Paint(table, row, labelTag, on_);
}
