#include "news/MessageModel.h"

#include "platform/core/Values.h"
#include "store/NewPushMessageTableObject.h"
#include "store/TableSchema.h"

namespace {

template <typename Value>
MessageModel Filled(const Value& value) {
  MessageModel model;
  model.Title = platform::TextOf(value("Title"));
  model.IsRead = platform::IntValue(value("IsRead"));
  model.MessageId = platform::IntValue(value("MessageId"));
  model.date = platform::TextOf(value("CreateTime"));
  model.Content = platform::TextOf(value("Content"));
  return model;
}

}  // namespace

MessageModel MessageModel::InitWithMessageData(const QVariantMap& row) {
  return Filled([&row](const char* key) { return row.value(QLatin1String(key)); });
}

MessageModel MessageModel::InitWithMessageRow(const QVariantList& texts) {
  static const QStringList columns = NewPushMessageTableObject::Schema().ColumnNames();
  return Filled([&texts](const char* key) { return texts.value(columns.indexOf(QLatin1String(key))); });
}
