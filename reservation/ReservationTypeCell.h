#pragma once

#include <QVariantMap>

#include "platform/ui/TableViewCell.h"

// A category of the booking home ("ReservationTypeCell"): its icon (tag 2) and title (tag 1).
class ReservationTypeCell : public platform::TableViewCell {
 public:
  static constexpr int kHeight = 78;
  enum Tags { kTitle = 1, kIcon = 2 };

  ReservationTypeCell();

  // The category's title and icon ("bizorder_icon03.png" without an "IconPath"); the title in
  // "#3CA3F7" when highlighted, else black.
  void Fill(const QVariantMap& category, bool highlighted);
  void SetHighlighted(bool highlighted);
};
