#pragma once

#include <QVariantMap>

#include "platform/ui/TableViewCell.h"

// A station of the station choice ("ServiceStationTableViewCell"): name (tag 7), address (8),
// "距离:%d Km" (11), appointments left (5); the marks 1 and 9 show on the highlighted row, 2 and
// 10 on the others.
class ServiceStationTableViewCell : public platform::TableViewCell {
 public:
  static constexpr int kHeight = 76;
  enum Tags { kOnMark = 1, kOffMark = 2, kCount = 5, kName = 7, kAddress = 8, kOnBand = 9, kOffBand = 10, kDistance = 11 };

  ServiceStationTableViewCell();

  // Fills the cell from a station row, with the row's name, address and count keys.
  void Fill(const QVariantMap& row, const QString& nameKey, const QString& addressKey, const QString& countKey,
            bool highlighted);
  void SetHighlighted(bool highlighted);
};
