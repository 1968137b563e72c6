#pragma once

class QWidget;

// Lists with alternating rows: rows of odd index on "#f5f5f5", the others clear.
class StripedRows {
 public:
  StripedRows() = delete;
  static void Paint(QWidget* cell, int row);
};
