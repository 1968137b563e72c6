#pragma once

#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}

// A vehicle of the my-vehicles list: its plate and its examination state.
class MineTableViewCell : public platform::TableViewCell {
 public:
  explicit MineTableViewCell(const QString& reuseIdentifier);

  // The state text and its colour by binding state; states outside the table leave the label.
  static bool StateText(int state, QString* text, QColor* colour);

  void LayoutSubviews() override;

  platform::Label* VehicleNumLabel = nullptr;
  platform::Label* VehicleIsExamine = nullptr;
  int Isbound = 0;
};
