/*
 * Maps VersionManagement_table to StoreTable calls keyed by ProjectType. Inserts and updates name
 * each field with its StoreTable::Kind. The integer key is converted from text or from a map entry
 * before it is bound.
 */
#include "store/VersionManagementTableObject.h"

#include "store/SQLStatement.h"
#include "store/StoreTable.h"
#include "store/TableSchema.h"

using Kind = StoreTable::Kind;

const TableSchema& VersionManagementTableObject::Schema() {
  // clang-format off
  static const TableSchema schema("VersionManagement_table", {
      {"VersionID", "INTEGER PRIMARY KEY autoincrement"},
      {"ProjectType", "INTEGER"},
      {"ProjectName", "nvarchar(50)"},
      {"VersionNumber", "nvarchar(10)"},
  });
  // clang-format on
  return schema;
}

bool VersionManagementTableObject::CreateVersionManagementTable() { return StoreTable::Create(Schema()); }

QList<QVariantMap> VersionManagementTableObject::SelectFromVersionManagementTable() {
  return StoreTable::Select(Schema(), "select * from VersionManagement_table");
}

// The text argument goes through StoreTable::IdValue before binding, because ProjectType is an
// INTEGER column.
bool VersionManagementTableObject::DeleteFromVersionManagementTable(const QString& projectType) {
  return StoreTable::Delete(
      SQLStatement("delete from VersionManagement_table where ProjectType=?").Bind(StoreTable::IdValue(projectType)));
}

bool VersionManagementTableObject::InsertIntoVersionManagementTable(const QVariantMap& values) {
  return StoreTable::InsertFields(
      Schema(), values, {{"ProjectType", Kind::Integer}, {"ProjectName", Kind::Text}, {"VersionNumber", Kind::Text}});
}

bool VersionManagementTableObject::UpdateVersionManagementTable(const QVariantMap& values) {
  // Only VersionNumber is listed to be set. ProjectType is read from the same map, turned into an
  // integer with IntegerValue, and used only to fill the where placeholder.
  return StoreTable::UpdateFields(Schema(), values, {{"VersionNumber", Kind::Text}},
                                  QStringLiteral("where ProjectType=?"),
                                  {StoreTable::IntegerValue(values.value(QStringLiteral("ProjectType")))});
}
