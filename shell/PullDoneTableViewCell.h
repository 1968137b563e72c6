#pragma once

#include <QColor>

#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}  // namespace platform

// A row of the pull-down choice list (what the nib "PullDoenTableViewCell" holds): one text
// label, and the dark selected background the list gives it.
class PullDoneTableViewCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "CellIdentifier";

  explicit PullDoneTableViewCell(QWidget* parent = nullptr);

  platform::Label* Text() const { return Text_; }
  void settextWithColor(const QColor& color);

  void LayoutSubviews() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  platform::Label* Text_;
  QColor textColor_;
};
