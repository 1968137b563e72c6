#pragma once

#include <QColor>

namespace platform {
class TableView;
}  // namespace platform

// The chosen row of a list: its label in the highlight colour, every other row's in the plain
// one. Remembers one row (-1 while none has been chosen).
class RowHighlight {
 public:
  RowHighlight(const QColor& on, const QColor& off) : on_(on), off_(off) {}

  int FLastIndexInteger = -1;

  bool IsChosen(int row) const { return row == FLastIndexInteger; }
  QColor ColorFor(int row) const { return IsChosen(row) ? on_ : off_; }
  // The earlier row's label (tag `labelTag`), when its cell is on screen, turns plain; the
  // chosen row becomes the highlighted one.
  void Move(platform::TableView* table, int row, int labelTag);

 private:
  QColor on_;
  QColor off_;
};
