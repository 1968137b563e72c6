/*
 * Builds a comment row in code. The constructor creates the four labels with no frames and adds
 * them to the content view. setCommentModel only sets their text. LayoutSubviews places all of
 * them from the cell's current size each time it is laid out, so the row adapts to any width.
 */
#include "news/CommentTableViewCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"

CommentTableViewCell::CommentTableViewCell(const QString& reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
  SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
  // Created without frames, because every position is set in LayoutSubviews.
  userNameLabel_ = new platform::Label();
  userNameLabel_->SetFont(platform::SystemFont(14));
  userNameLabel_->SetTextColor(platform::ColorWithString(QStringLiteral("#3CA3F7")));
  timeLineLabel_ = new platform::Label();
  timeLineLabel_->SetFont(platform::SystemFont(12));
  timeLineLabel_->SetTextColor(platform::ColorWithString(QStringLiteral("#999999")));
  timeLineLabel_->SetTextAlignment(Qt::AlignRight);
  contentLabel_ = new platform::Label();
  contentLabel_->SetFont(platform::SystemFont(14));
  contentLabel_->SetTextColor(platform::ColorWithString(QStringLiteral("#333333")));
  // Two lines of 14-point text fit the 46-point height given below. Longer text is cut off.
  contentLabel_->SetNumberOfLines(2);
  // A label used only for its background colour, drawn as a 1-point separator.
  line_ = new platform::Label();
  platform::SetBackgroundColor(line_, platform::ColorWithString(QStringLiteral("#E1E4E8")));
  for (QWidget* view : {static_cast<QWidget*>(userNameLabel_), static_cast<QWidget*>(timeLineLabel_),
                        static_cast<QWidget*>(contentLabel_), static_cast<QWidget*>(line_)})
    platform::AddSubview(ContentView(), view);
}

platform::Label* CommentTableViewCell::userNameLabel() const { return userNameLabel_; }
platform::Label* CommentTableViewCell::timeLineLabel() const { return timeLineLabel_; }
platform::Label* CommentTableViewCell::contentLabel() const { return contentLabel_; }

void CommentTableViewCell::setCommentModel(const CommentModel& comment) {
  userNameLabel_->SetText(comment.Author);
  timeLineLabel_->SetText(comment.CreateOn);
  contentLabel_->SetText(comment.Content);
}

void CommentTableViewCell::LayoutSubviews() {
  platform::TableViewCell::LayoutSubviews();
  userNameLabel_->setGeometry(17, 10, 140, 20);
  // Right-aligned with a 17-point margin. For example, a 320-wide cell places it at x = 320 − 17 −
  // 150 = 153.
  timeLineLabel_->setGeometry(width() - 17 - 150, 10, 150, 20);
  contentLabel_->setGeometry(17, 34, width() - 34, 46);
  // The separator takes the last pixel row and keeps the same 17-point side margins as the text.
  line_->setGeometry(17, height() - 1, width() - 34, 1);
}
