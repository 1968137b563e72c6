/*
 * Draws one category row: a centred 12-point name label over a one-pixel grey rule, both placed in
 * LayoutSubviews. setNewsTitleModel stores the category and lays out again, which refreshes the
 * name. The title colour is set from outside to mark the chosen row.
 */
#include "news/NewsTitleCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"

NewsTitleCell::NewsTitleCell(const QString& reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
  SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
  title_ = new platform::Label();
  title_->SetFont(platform::SystemFont(12));
  title_->SetTextColor(platform::ColorWithString(QStringLiteral("#333333")));
  title_->SetTextAlignment(Qt::AlignHCenter);
  platform::AddSubview(ContentView(), title_);
  line_ = new platform::Label();
  platform::SetBackgroundColor(line_, platform::ColorWithString(QStringLiteral("#999999")));
  platform::AddSubview(ContentView(), line_);
}

platform::Label* NewsTitleCell::title() const { return title_; }

void NewsTitleCell::setNewsTitleModel(const NewsTitleModel& model) {
  newsTitleModel_ = model;
  LayoutSubviews();
}

void NewsTitleCell::settitleColor(const QColor& color) { title_->SetTextColor(color); }

void NewsTitleCell::LayoutSubviews() {
  platform::TableViewCell::LayoutSubviews();
  // The label is 15 from the left and 14 from the right edge. The rule has 7 of margin on each
  // side and sits on the bottom pixel row.
  title_->setGeometry(15, 14, width() - 29, 12);
  // The text is set during layout, not in the setter, so every later layout pass shows the stored
  // name again.
  title_->SetText(newsTitleModel_.Name);
  line_->setGeometry(7, height() - 1, width() - 14, 1);
}
