#pragma once

#include <QRect>
#include <QVariantMap>

#include "platform/ui/TableViewCell.h"

// A station of the weekend list: name (tag 1), hours (tag 2), place (tag 3).
class ServiceOutletsTableViewCell : public platform::TableViewCell {
 public:
  static inline const QString kIdentifier = QStringLiteral("ServiceOutletsTableViewCell");
  static constexpr int kHeight = 76;

  explicit ServiceOutletsTableViewCell(int width);

  // The cell's frame as laid out; its height is the row height.
  static QRect NibFrame() { return QRect(0, 0, 320, kHeight); }
  void Fill(const QVariantMap& station);
};
