/*
 * Maps UserMessage_table onto StoreTable calls. Each method binds its arguments into one statement
 * and passes the result on in StoreTable's form: row dictionaries (empty on failure) or yes/no.
 * Schema supplies the columns for creating the table, for turning rows into dictionaries and for
 * the fixed-column writes. Insert and update fix which dictionary entries are written and whether
 * each is bound as text or as an integer.
 */
#include "store/UserMessageinformationTableObject.h"

#include "store/SQLStatement.h"
#include "store/StoreTable.h"
#include "store/TableSchema.h"

using Kind = StoreTable::Kind;

// Built once on the first call and shared by every method here and by StoreTable.
const TableSchema& UserMessageinformationTableObject::Schema() {
  // clang-format off
  static const TableSchema schema("UserMessage_table", {
      {"Messageid", "INTEGER PRIMARY KEY autoincrement"},
      {"AuditStatus", "INTEGER"},
      {"MessageType", "INTEGER"},
      {"MessageContent", "nvarchar(100)"},
      {"IsRead", "INTEGER"},
      {"PlateNumber", "nvarchar(50)"},
      {"ReceiveTime", "nvarchar(50)"},
      {"userid", "INTEGER"},
  });
  // clang-format on
  return schema;
}

// Answers StoreTable::Create's result; an existing table is left as it is.
bool UserMessageinformationTableObject::CreateMessageinformationTable() { return StoreTable::Create(Schema()); }

// The first argument is the read flag, not the user, unlike the three-argument overload.
QList<QVariantMap> UserMessageinformationTableObject::SelectFromMessageIsReadInformationTable(int isRead, int userid) {
  return StoreTable::Select(
      Schema(),
      SQLStatement("select * from UserMessage_table where IsRead = ? and userid = ?").Bind(isRead).Bind(userid));
}

QList<QVariantMap> UserMessageinformationTableObject::SelectFromMessageinformationTable(const QString& messageType,
                                                                                        const QString& auditStatus) {
  // Texts of digits are bound as integers to match the INTEGER columns MessageType and
  // AuditStatus.
  return StoreTable::Select(Schema(),
                            SQLStatement("select * from UserMessage_table where MessageType = ? and AuditStatus = ?")
                                .Bind(StoreTable::IdValue(messageType))
                                .Bind(StoreTable::IdValue(auditStatus)));
}

QList<QVariantMap> UserMessageinformationTableObject::SelectAllWithUseridFromMessageIsReadInformationTable(int userid) {
  return StoreTable::Select(Schema(), SQLStatement("select * from UserMessage_table where userid = ?").Bind(userid));
}

QList<QVariantMap> UserMessageinformationTableObject::SelectFromMessageIsReadInformationTable(
    int userid, int messageType, const QString& plateNumber) {
  // Rows come in the order the store returns them; LoadBindingData treats the last one as the
  // newest.
  return StoreTable::Select(
      Schema(), SQLStatement("select * from UserMessage_table where userid = ? and MessageType = ? and PlateNumber = ?")
                    .Bind(userid)
                    .Bind(messageType)
                    .Bind(plateNumber));
}

bool UserMessageinformationTableObject::DeleteFromMessageinformationTable(int userid, int messageType,
                                                                          const QString& plateNumber) {
  // Removes every row of the key, so duplicates left by inserts go too.
  return StoreTable::Delete(
      SQLStatement("delete from UserMessage_table where userid = ? and MessageType = ? and PlateNumber = ?")
          .Bind(userid)
          .Bind(messageType)
          .Bind(plateNumber));
}

bool UserMessageinformationTableObject::InsertIntoMessageinformationTable(const QVariantMap& values) {
  // Messageid is not listed, so autoincrement assigns it. An entry missing from the dictionary is
  // still bound; an integer column then gets IntegerValue's 0.
  return StoreTable::InsertFields(Schema(), values,
                                  {{"AuditStatus", Kind::Integer},
                                   {"IsRead", Kind::Integer},
                                   {"MessageType", Kind::Integer},
                                   {"userid", Kind::Integer},
                                   {"MessageContent", Kind::Text},
                                   {"PlateNumber", Kind::Text},
                                   {"ReceiveTime", Kind::Text}});
}

bool UserMessageinformationTableObject::UpdateMessageinformationTable(int isRead, const QVariantMap& message) {
  // A dictionary without Messageid binds 0.
  return StoreTable::Update(SQLStatement("update UserMessage_table set IsRead = ? where Messageid = ?")
                                .Bind(isRead)
                                .Bind(StoreTable::IntegerValue(message.value(QStringLiteral("Messageid")))));
}

bool UserMessageinformationTableObject::UpdateMessageContentFromMessageinformationTable(const QVariantMap& values,
                                                                                        int userid, int messageType,
                                                                                        const QString& plateNumber) {
  // The set values are bound first, then userid, messageType and plateNumber for the three
  // placeholders of the where text. Every row matching the key is changed.
  return StoreTable::UpdateFields(Schema(), values,
                                  {{"IsRead", Kind::Integer},
                                   {"AuditStatus", Kind::Integer},
                                   {"PlateNumber", Kind::Text},
                                   {"MessageContent", Kind::Text},
                                   {"ReceiveTime", Kind::Text}},
                                  QStringLiteral("where userid = ? and MessageType = ? and PlateNumber = ?"),
                                  {userid, messageType, plateNumber});
}
