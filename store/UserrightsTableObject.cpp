/*
 * Keeps Userrightsinformation_table, a list of rights texts with autoincrement ids. On first
 * creation it is filled from the bundled UserRights list, one row per entry. Reads return rows in
 * id order, and the count covers every row.
 */
#include "store/UserrightsTableObject.h"

#include "platform/core/Values.h"
#include "store/SQLStatement.h"
#include "store/StoreTable.h"
#include "store/TableSchema.h"

const TableSchema& UserrightsTableObject::Schema() {
  // clang-format off
  static const TableSchema schema("Userrightsinformation_table", {
      {"Userrightsid", "INTEGER PRIMARY KEY autoincrement"},
      {"Userrights", "VarChar(20)"},
  });
  // clang-format on
  return schema;
}

bool UserrightsTableObject::CreateUserrightsinformationTable() {
  // The seed runs only when this call actually created the table, so an existing table is not
  // filled twice.
  return StoreTable::Create(Schema(), [] {
    StoreTable::Seed(QStringLiteral("UserRights"), [](const QVariant& entry) {
      // Each list entry is reduced to its text and inserted as one row.
      InsertIntoUserrightsinformationTable({{QStringLiteral("Userrights"), platform::TextOf(entry)}});
    });
  });
}

QList<QVariantMap> UserrightsTableObject::SelectFromUserrightsinformationTable() {
  // Ascending id keeps the rows in the order they were inserted, which for seeded rows is the
  // order of the list.
  return StoreTable::Select(Schema(), "select * from Userrightsinformation_table order by Userrightsid ASC");
}

bool UserrightsTableObject::DeleteFromUserrightsinformationTable(const QString& userrightsid) {
  // An id given as a text of digits is bound as an integer.
  return StoreTable::Delete(SQLStatement("delete from Userrightsinformation_table where Userrightsid=?")
                                .Bind(StoreTable::IdValue(userrightsid)));
}

bool UserrightsTableObject::InsertIntoUserrightsinformationTable(const QVariantMap& values) {
  return StoreTable::InsertFields(Schema(), values, {{"Userrights", StoreTable::Kind::Text}});
}

int UserrightsTableObject::GetNumberOfIsRead() {
  // Counts every row, whatever the name says; a failure gives 0.
  return StoreTable::Count("select count(*) from Userrightsinformation_table");
}
