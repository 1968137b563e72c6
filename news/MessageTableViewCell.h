#pragma once

#include <QPointer>
#include <functional>

#include "news/MessageModel.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}  // namespace platform

// A message row: title and date in the unread or read colour, the text below. A long press
// on the row is reported with the row's tag.
class MessageTableViewCell : public platform::TableViewCell {
 public:
  static const char* const kReadColor;
  static const char* const kUnreadColor;

  explicit MessageTableViewCell(const QString& reuseIdentifier);

  void setMessageModel(const MessageModel& model);
  const MessageModel& messageModel() const { return messageModel_; }
  platform::Label* title() const;
  platform::Label* date() const;
  platform::Label* MessageText() const;
  // Told the cell's tag when a long press begins.
  std::function<void(int tag)> LongPressed;
  void LayoutSubviews() override;

 private:
  QPointer<platform::Label> title_;
  QPointer<platform::Label> date_;
  QPointer<platform::Label> messageText_;
  QPointer<platform::Label> line_;
  MessageModel messageModel_;
};
