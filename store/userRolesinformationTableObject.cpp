/*
 * Maps userRolesinformation_table, where each row links one userid to one Roleid, to StoreTable
 * calls. Rows are read and deleted either per user or by their own userRolesid.
 */
#include "store/userRolesinformationTableObject.h"

#include "store/SQLStatement.h"
#include "store/StoreTable.h"
#include "store/TableSchema.h"

const TableSchema& userRolesinformationTableObject::Schema() {
  // clang-format off
  static const TableSchema schema("userRolesinformation_table", {
      {"userRolesid", "INTEGER PRIMARY KEY autoincrement"},
      {"userid", "INTEGER"},
      {"Roleid", "INTEGER"},
  });
  // clang-format on
  return schema;
}

bool userRolesinformationTableObject::CreateuserRolesinformationTable() { return StoreTable::Create(Schema()); }

QList<QVariantMap> userRolesinformationTableObject::SelectFromuserRolesinformationTable(int userid) {
  // Orders by the autoincrement key, so a user's roles come back in the order they were inserted.
  return StoreTable::Select(
      Schema(),
      SQLStatement("select * from userRolesinformation_table where userid = ? order by userRolesid ASC").Bind(userid));
}

bool userRolesinformationTableObject::DeleteFromuserRolesinformationTable(const QString& userRolesid) {
  return StoreTable::Delete(SQLStatement("delete from userRolesinformation_table where userRolesid=?")
                                .Bind(StoreTable::IdValue(userRolesid)));
}

// Clears every role row of the user in one statement; rows of other users are untouched.
bool userRolesinformationTableObject::DeleteFromuserRolesinformationTableWithUserID(int userid) {
  return StoreTable::Delete(SQLStatement("delete from userRolesinformation_table where userid=?").Bind(userid));
}

bool userRolesinformationTableObject::InsertIntouserRolesinformationTable(const QVariantMap& values) {
  // userRolesid is not among the fields, so the table's autoincrement assigns it.
  return StoreTable::InsertFields(Schema(), values,
                                  {{"userid", StoreTable::Kind::Integer}, {"Roleid", StoreTable::Kind::Integer}});
}
