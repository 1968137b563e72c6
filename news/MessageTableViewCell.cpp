#include "news/MessageTableViewCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/ViewTools.h"

const char* const MessageTableViewCell::kReadColor = "#303c4c";
const char* const MessageTableViewCell::kUnreadColor = "#fe7155";

MessageTableViewCell::MessageTableViewCell(const QString& reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
  title_ = new platform::Label();
  title_->SetFont(platform::BoldSystemFont(15));
  date_ = new platform::Label();
  date_->SetFont(platform::SystemFont(12));
  date_->SetTextAlignment(Qt::AlignRight);
  messageText_ = new platform::Label();
  messageText_->SetFont(platform::SystemFont(13));
  messageText_->SetTextColor(platform::ColorWithString(QStringLiteral("#8a919b")));
  messageText_->SetNumberOfLines(2);
  line_ = new platform::Label();
  platform::SetBackgroundColor(line_, platform::ColorWithString(QStringLiteral("#E1E4E8")));
  for (QWidget* view : {static_cast<QWidget*>(title_), static_cast<QWidget*>(date_), static_cast<QWidget*>(messageText_),
                        static_cast<QWidget*>(line_)})
    platform::AddSubview(ContentView(), view);
  new platform::LongPressGestureRecognizer(this, [this](platform::GestureRecognizer* recognizer) {
    if (recognizer->State() == platform::GestureState::Began && LongPressed) LongPressed(platform::Tag(this));
  });
}

platform::Label* MessageTableViewCell::title() const { return title_; }
platform::Label* MessageTableViewCell::date() const { return date_; }
platform::Label* MessageTableViewCell::MessageText() const { return messageText_; }

void MessageTableViewCell::setMessageModel(const MessageModel& model) {
  messageModel_ = model;
  LayoutSubviews();
}

void MessageTableViewCell::LayoutSubviews() {
  platform::TableViewCell::LayoutSubviews();
  const QColor color = platform::ColorWithString(QString::fromLatin1(messageModel_.IsRead != 0 ? kReadColor : kUnreadColor));
  title_->setGeometry(15, 10, width() - 30 - 130, 22);
  title_->SetTextColor(color);
  title_->SetText(messageModel_.Title);
  date_->setGeometry(width() - 15 - 130, 10, 130, 22);
  date_->SetTextColor(color);
  date_->SetText(messageModel_.date);
  messageText_->setGeometry(15, 34, width() - 30, 36);
  messageText_->SetText(messageModel_.Content);
  line_->setGeometry(15, height() - 1, width() - 30, 1);
}
