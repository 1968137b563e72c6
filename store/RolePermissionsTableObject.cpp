/*
 * Wraps RolePermissions_table, which pairs rights with roles. Create is given a callback that
 * seeds rows from the "RoleUserRightsList" entries through this class's own insert. Lookups go by
 * role and deletes by the row key.
 */
#include "store/RolePermissionsTableObject.h"

#include "store/SQLStatement.h"
#include "store/StoreTable.h"
#include "store/TableSchema.h"

using Kind = StoreTable::Kind;

const TableSchema& RolePermissionsTableObject::Schema() {
  // clang-format off
  static const TableSchema schema("RolePermissions_table", {
      {"RolePermissionsid", "INTEGER PRIMARY KEY autoincrement"},
      {"Userrightsid", "INTEGER"},
      {"userRolesid", "INTEGER"},
  });
  // clang-format on
  return schema;
}

bool RolePermissionsTableObject::CreateRolePermissionsTable() {
  // The seed callback is handed to Create, and when it runs is settled there.
  return StoreTable::Create(Schema(), [] {
    StoreTable::Seed(QStringLiteral("RoleUserRightsList"), [](const QVariant& entry) {
      // Each entry is read as a map; its Roleid is stored as userRolesid and its Userrightsid
      // keeps its name.
      const QVariantMap item = entry.toMap();
      InsertIntoRolePermissionsTable({{QStringLiteral("userRolesid"), item.value(QStringLiteral("Roleid"))},
                                      {QStringLiteral("Userrightsid"), item.value(QStringLiteral("Userrightsid"))}});
    });
  });
}

// The role id arrives as text through IdValue, and the call returns every rights row of that role.
QList<QVariantMap> RolePermissionsTableObject::SelectFromRolePermissionsTable(const QString& userRolesid) {
  return StoreTable::Select(
      Schema(),
      SQLStatement("select * from RolePermissions_table where userRolesid=?").Bind(StoreTable::IdValue(userRolesid)));
}

bool RolePermissionsTableObject::DeleteFromRolePermissionsTable(const QString& rolePermissionsid) {
  return StoreTable::Delete(SQLStatement("delete from RolePermissions_table where RolePermissionsid=?")
                                .Bind(StoreTable::IdValue(rolePermissionsid)));
}

bool RolePermissionsTableObject::InsertIntoRolePermissionsTable(const QVariantMap& values) {
  // RolePermissionsid is left to autoincrement; both listed columns are written as integers.
  return StoreTable::InsertFields(Schema(), values, {{"Userrightsid", Kind::Integer}, {"userRolesid", Kind::Integer}});
}

int RolePermissionsTableObject::GetNumberOfIsRead() {
  // Counts all rows with no condition, since the table has no IsRead column.
  return StoreTable::Count("select count(*) from RolePermissions_table");
}
