/*
 * Wraps PushMessage_Table, a message list without an account column. Rows are filtered by read
 * flag or by exact content, and changed or removed by MessageId. Every select orders by MessageId
 * descending, so the latest inserts come first.
 */
#include "store/PushMessageTableObject.h"

#include "store/SQLStatement.h"
#include "store/StoreTable.h"
#include "store/TableSchema.h"

const TableSchema& PushMessageTableObject::Schema() {
  // clang-format off
  static const TableSchema schema("PushMessage_Table", {
      {"MessageId", "INTEGER PRIMARY KEY autoincrement"},
      {"Content", "nvarchar(200)"},
      {"IsRead", "INTEGER"},
  });
  // clang-format on
  return schema;
}

bool PushMessageTableObject::CreatePushMessageTable() { return StoreTable::Create(Schema()); }

QList<QVariantMap> PushMessageTableObject::SelectFromPushMessageTable() {
  return StoreTable::Select(Schema(), "select * from PushMessage_Table order by MessageId DESC");
}

QList<QVariantMap> PushMessageTableObject::SelectFromPushMessageTableByIsRead(int isRead) {
  // The flag is compared with =, so a row whose IsRead is NULL matches no value passed here.
  return StoreTable::Select(
      Schema(), SQLStatement("select * from PushMessage_Table where IsRead = ? order by MessageId DESC").Bind(isRead));
}

QList<QVariantMap> PushMessageTableObject::SelectFromPushMessageTableByContent(const QString& content) {
  // Matches the whole Content text exactly, not a part of it.
  return StoreTable::Select(
      Schema(),
      SQLStatement("select * from PushMessage_Table where Content = ? order by MessageId DESC").Bind(content));
}

bool PushMessageTableObject::InsertIntoPushMessageTable(const QVariantMap& values) {
  // MessageId is left to autoincrement; Content is written as text and IsRead as an integer.
  return StoreTable::InsertFields(Schema(), values,
                                  {{"Content", StoreTable::Kind::Text}, {"IsRead", StoreTable::Kind::Integer}});
}

bool PushMessageTableObject::UpdateSignFromPushMessageTable(int messageId, int isRead) {
  // Placeholders are filled in order: the flag, then the id.
  return StoreTable::Update(
      SQLStatement("update PushMessage_Table set IsRead=? where MessageId=?").Bind(isRead).Bind(messageId));
}

bool PushMessageTableObject::DeleteFromPushMessageTable(const QString& messageId) {
  // The message id arrives as text and passes through IdValue before binding.
  return StoreTable::Delete(
      SQLStatement("delete from PushMessage_Table where MessageId=?").Bind(StoreTable::IdValue(messageId)));
}
