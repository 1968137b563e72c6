/*
 * Draws one row of the pull-down choice list: a single text label that fills the row apart from a
 * 10-pixel left inset and a 5-pixel right margin. settextWithColor records the plain text colour,
 * and paintEvent uses it to restore the label after selection. While the row is selected,
 * paintEvent lays the dark fill over the base cell's painting, with its alpha following the
 * selection level. From halfway selected on, it turns the text white.
 */
#include "shell/PullDoneTableViewCell.h"

#include <QPainter>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace {
const QColor kTextColor(0x3e, 0x3a, 0x39);
}  // namespace

PullDoneTableViewCell::PullDoneTableViewCell(QWidget* parent)
    : TableViewCell(platform::TableViewCellStyle::Default, QString::fromLatin1(kReuseIdentifier), parent),
      Text_(new platform::Label(ContentView())),
      textColor_(kTextColor) {
  Text_->SetFont(platform::SystemFont(14));
  Text_->SetTextColor(kTextColor);
}

// Keeps the colour as well as applying it, so paintEvent can return the label to it once the row
// is no longer mostly selected.
void PullDoneTableViewCell::settextWithColor(const QColor& color) {
  textColor_ = color;
  Text_->SetTextColor(color);
}

void PullDoneTableViewCell::LayoutSubviews() {
  TableViewCell::LayoutSubviews();
  Text_->setGeometry(10, 0, width() - 15, height());
}

void PullDoneTableViewCell::paintEvent(QPaintEvent* event) {
  TableViewCell::paintEvent(event);
  // The list's selected background: red 47, green 59, blue 77.
  if (SelectionLevel() > 0) {
    QPainter painter(this);
    QColor selected = platform::ColorWithRGB(47, 59, 77);
    // The fill's alpha follows the selection level. For example, a level of 0.3 paints the dark
    // colour at 30% over the base cell.
    selected.setAlphaF(SelectionLevel());
    painter.fillRect(rect(), selected);
  }
  // On the dark fill the text shows white, so a row the keys stay on reads.
  const QColor text = SelectionLevel() >= 0.5 ? QColor(Qt::white) : textColor_;
  // Sets the colour only when it differs, so a repaint of a row whose state is unchanged leaves
  // the label alone. For example, at level 0.3 the label keeps textColor_, and at 0.5 or above it
  // turns white.
  if (Text_->TextColor() != text) Text_->SetTextColor(text);
}
