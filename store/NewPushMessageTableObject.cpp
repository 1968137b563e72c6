#include "store/NewPushMessageTableObject.h"

#include "store/SQLStatement.h"
#include "store/StoreTable.h"
#include "store/TableSchema.h"

const TableSchema& NewPushMessageTableObject::Schema() {
  // clang-format off
  static const TableSchema schema("NewPushMessage_Table", {
      {"MessageId", "INTEGER PRIMARY KEY autoincrement"},
      {"AccountNumber", "nvarchar(20)"},
      {"Title", "nvarchar(50)"},
      {"Content", "nvarchar(200)"},
      {"CreateTime", "nvarchar(20)"},
      {"IsRead", "INTEGER"},
  }, {
      // An account's unread and read messages in id order: pages of the message centre and the
      // unread count read a range of one of them instead of the whole table.
      {"NewPushMessage_Unread", "AccountNumber,MessageId", "IsRead = 0"},
      {"NewPushMessage_Read", "AccountNumber,MessageId", "IsRead IS NOT 0"},
  });
  // clang-format on
  return schema;
}

bool NewPushMessageTableObject::CreateNewPushMessageTable() { return StoreTable::Create(Schema()); }

QList<QVariantMap> NewPushMessageTableObject::SelectFromNewPushMessageTable() {
  return StoreTable::Select(Schema(), "select * from NewPushMessage_Table order by MessageId DESC");
}

QList<QVariantMap> NewPushMessageTableObject::SelectFromNewPushMessageTableByIsRead(int isRead,
                                                                                    const QString& accountNumber) {
  return StoreTable::Select(
      Schema(),
      SQLStatement("select * from NewPushMessage_Table where IsRead = ? and AccountNumber = ? order by MessageId DESC")
          .Bind(isRead)
          .Bind(accountNumber));
}

QList<QVariantMap> NewPushMessageTableObject::SelectFromNewPushMessageTableByAccountNumber(
    const QString& accountNumber) {
  return StoreTable::Select(
      Schema(), SQLStatement("select * from NewPushMessage_Table where AccountNumber = ? order by MessageId DESC")
                    .Bind(accountNumber));
}

int NewPushMessageTableObject::CountUnreadFromNewPushMessageTable(const QString& accountNumber) {
  // The flag stands in the text (not bound), so the unread index serves the count.
  return StoreTable::Count(
      SQLStatement("select count(*) from NewPushMessage_Table where IsRead = 0 and AccountNumber = ?").Bind(accountNumber));
}

// Each row carries the highest MessageId stored at the time of the read, so the first page also
// tells which rows existed then. The flag stands in the texts, so each read keeps to one index.
QVariantList NewPushMessageTableObject::SelectUnreadPageFromNewPushMessageTable(const QString& accountNumber,
                                                                               int afterId, int upToId, int limit) {
  return StoreTable::SelectRows(
      SQLStatement("select *, (select max(MessageId) from NewPushMessage_Table) from NewPushMessage_Table "
                   "where AccountNumber = ? and IsRead = 0 and MessageId > ? and MessageId <= ? "
                   "order by MessageId limit ?")
          .Bind(accountNumber)
          .Bind(afterId)
          .Bind(upToId)
          .Bind(limit));
}

QVariantList NewPushMessageTableObject::SelectReadPageFromNewPushMessageTable(const QString& accountNumber,
                                                                             int beforeId, int limit) {
  return StoreTable::SelectRows(
      SQLStatement("select *, (select max(MessageId) from NewPushMessage_Table) from NewPushMessage_Table "
                   "where AccountNumber = ? and IsRead IS NOT 0 and MessageId < ? "
                   "order by MessageId DESC limit ?")
          .Bind(accountNumber)
          .Bind(beforeId)
          .Bind(limit));
}

bool NewPushMessageTableObject::InsertIntoNewPushMessageTable(const QVariantMap& values) {
  return StoreTable::InsertDictionary(Schema(), values);
}

bool NewPushMessageTableObject::InsertIntoNewPushMessageTableInTransaction(SQLService& service, const QVariantMap& values) {
  return StoreTable::InsertDictionary(service, Schema(), values);
}

bool NewPushMessageTableObject::UpdateSignFromNewPushMessageTable(int messageId, int isRead) {
  return StoreTable::Update(
      SQLStatement("update NewPushMessage_Table set IsRead=? where MessageId=?").Bind(isRead).Bind(messageId));
}

bool NewPushMessageTableObject::DeleteFromNewPushMessageTable(const QString& messageId) {
  return StoreTable::Delete(
      SQLStatement("delete from NewPushMessage_Table where MessageId=?").Bind(StoreTable::IdValue(messageId)));
}
