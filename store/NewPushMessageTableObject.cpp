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

bool NewPushMessageTableObject::InsertIntoNewPushMessageTable(const QVariantMap& values) {
  return StoreTable::InsertDictionary(Schema(), values);
}

bool NewPushMessageTableObject::UpdateSignFromNewPushMessageTable(int messageId, int isRead) {
  return StoreTable::Update(
      SQLStatement("update NewPushMessage_Table set IsRead=? where MessageId=?").Bind(isRead).Bind(messageId));
}

bool NewPushMessageTableObject::DeleteFromNewPushMessageTable(const QString& messageId) {
  return StoreTable::Delete(
      SQLStatement("delete from NewPushMessage_Table where MessageId=?").Bind(StoreTable::IdValue(messageId)));
}
