#pragma once

#include <QVariantMap>

#include "platform/ui/TableViewCell.h"

// A service of the chosen category (the nib "BusinessTableView"): title (tag 1), its number
// counted from 1 (tag 6) on the mark 4, or on the mark 5 when highlighted.
class BusinessTableViewCell : public platform::TableViewCell {
 public:
  static constexpr int kHeight = 56;
  enum Tags { kTitle = 1, kPlainMark = 4, kChosenMark = 5, kNumber = 6 };

  BusinessTableViewCell();

  void Fill(const QVariantMap& service, int row, bool highlighted);
  void SetHighlighted(bool highlighted);
};
