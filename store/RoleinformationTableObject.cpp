/*
 * Wraps Roleinformation_table, which holds role names. Creation passes Create a callback that
 * seeds one row per "UserList" entry. Selects list roles by Roleid ascending.
 */
#include "store/RoleinformationTableObject.h"

#include "platform/core/Values.h"
#include "store/SQLStatement.h"
#include "store/StoreTable.h"
#include "store/TableSchema.h"

const TableSchema& RoleinformationTableObject::Schema() {
  // clang-format off
  static const TableSchema schema("Roleinformation_table", {
      {"Roleid", "INTEGER PRIMARY KEY autoincrement"},
      {"RoleString", "VarChar(20)"},
  });
  // clang-format on
  return schema;
}

bool RoleinformationTableObject::CreateRoleinformationTable() {
  return StoreTable::Create(Schema(), [] {
    StoreTable::Seed(QStringLiteral("UserList"), [](const QVariant& entry) {
      // TextOf turns each entry into the RoleString text, and Roleid autoincrements, so seeded
      // roles take rising ids in the order Seed visits the entries.
      InsertIntoRoleinformationTable({{QStringLiteral("RoleString"), platform::TextOf(entry)}});
    });
  });
}

QList<QVariantMap> RoleinformationTableObject::SelectFromRoleinformationTable() {
  // The order is ascending, unlike the other tables' selects, so roles come back in insertion
  // order.
  return StoreTable::Select(Schema(), "select * from Roleinformation_table order by Roleid ASC");
}

bool RoleinformationTableObject::DeleteFromRoleinformationTable(const QString& roleid) {
  // The role id arrives as text and passes through IdValue before binding.
  return StoreTable::Delete(
      SQLStatement("delete from Roleinformation_table where Roleid=?").Bind(StoreTable::IdValue(roleid)));
}

bool RoleinformationTableObject::InsertIntoRoleinformationTable(const QVariantMap& values) {
  return StoreTable::InsertFields(Schema(), values, {{"RoleString", StoreTable::Kind::Text}});
}

int RoleinformationTableObject::GetNumberOfIsRead() {
  // Counts every role row with no condition.
  return StoreTable::Count("select count(*) from Roleinformation_table");
}
