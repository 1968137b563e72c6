#include "news/MessageModel.h"

#include "platform/core/Values.h"

MessageModel MessageModel::InitWithMessageData(const QVariantMap& row) {
  MessageModel model;
  model.Title = platform::TextOf(row.value(QStringLiteral("Title")));
  model.IsRead = platform::IntValue(row.value(QStringLiteral("IsRead")));
  model.MessageId = platform::IntValue(row.value(QStringLiteral("MessageId")));
  model.date = platform::TextOf(row.value(QStringLiteral("CreateTime")));
  model.Content = platform::TextOf(row.value(QStringLiteral("Content")));
  return model;
}
