/*
 * Wraps MaterialVersionInformation_table through StoreTable, with Schema() supplying the table to
 * creation and selects. Type groups the rows, so delete and update act on every row of a Type
 * rather than on the Id key. Insert and update each list their columns with a kind: Type is an
 * integer and the rest are texts.
 */
#include "store/MaterialVersionInformationTableObject.h"

#include "store/SQLStatement.h"
#include "store/StoreTable.h"
#include "store/TableSchema.h"

using Kind = StoreTable::Kind;

// The schema is a function-local static, built once on first use.
const TableSchema& MaterialVersionInformationTableObject::Schema() {
  // clang-format off
  static const TableSchema schema("MaterialVersionInformation_table", {
      {"Id", "INTEGER PRIMARY KEY autoincrement"},
      {"Type", "INTEGER"},
      {"text", "nvarchar(1000)"},
      {"versionNumber", "nvarchar(10)"},
  });
  // clang-format on
  return schema;
}

bool MaterialVersionInformationTableObject::CreateMaterialVersionInformationTable() {
  return StoreTable::Create(Schema());
}

QList<QVariantMap> MaterialVersionInformationTableObject::SelectFromMaterialVersionInformationTable() {
  return StoreTable::Select(Schema(), "select * from MaterialVersionInformation_table order by Id DESC");
}

bool MaterialVersionInformationTableObject::DeleteFromMaterialVersionInformationTable(const QString& type) {
  // The type arrives as text and passes through IdValue before binding, and every row with the
  // matching Type is deleted.
  return StoreTable::Delete(
      SQLStatement("delete from MaterialVersionInformation_table where Type=?").Bind(StoreTable::IdValue(type)));
}

bool MaterialVersionInformationTableObject::InsertIntoMaterialVersionInformationTable(const QVariantMap& values) {
  // Id is absent from the list because the table numbers it.
  return StoreTable::InsertFields(Schema(), values,
                                  {{"Type", Kind::Integer}, {"text", Kind::Text}, {"versionNumber", Kind::Text}});
}

bool MaterialVersionInformationTableObject::UpdateMaterialVersionInformationTable(const QVariantMap& values) {
  // Only text and versionNumber are set, and the map's own "Type" entry, through IntegerValue,
  // picks the rows, so {"Type": 2, "text": …, "versionNumber": …} rewrites every row of Type 2.
  return StoreTable::UpdateFields(Schema(), values, {{"text", Kind::Text}, {"versionNumber", Kind::Text}},
                                  QStringLiteral("where Type=?"),
                                  {StoreTable::IntegerValue(values.value(QStringLiteral("Type")))});
}
