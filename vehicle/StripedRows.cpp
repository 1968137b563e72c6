/*
 * Colours a cell by its row's parity. Negative odd rows give -1 and stay clear.
 */
#include "vehicle/StripedRows.h"

#include "platform/ui/Color.h"
#include "platform/ui/ViewTools.h"

void StripedRows::Paint(QWidget* cell, int row) {
  platform::SetBackgroundColor(cell, row % 2 == 1 ? platform::ColorWithString(QStringLiteral("#f5f5f5")) : QColor(Qt::transparent));
}
