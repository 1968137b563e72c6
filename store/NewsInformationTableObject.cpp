/*
 * Wraps NewsInformation_table through StoreTable. Insert and update both write the same four text
 * columns, Image, Link, titele and versionNumber, and delete and update find the row by the id
 * key. Map keys must use the column spelling "titele" as it stands.
 */
#include "store/NewsInformationTableObject.h"

#include "store/SQLStatement.h"
#include "store/StoreTable.h"
#include "store/TableSchema.h"

using Kind = StoreTable::Kind;

const TableSchema& NewsInformationTableObject::Schema() {
  // clang-format off
  static const TableSchema schema("NewsInformation_table", {
      {"id", "INTEGER PRIMARY KEY autoincrement"},
      {"Image", "nvarchar(200)"},
      {"Link", "nvarchar(100)"},
      {"titele", "nvarchar(50)"},
      {"versionNumber", "nvarchar(10)"},
  });
  // clang-format on
  return schema;
}

bool NewsInformationTableObject::CreateNewsInformationTable() { return StoreTable::Create(Schema()); }

QList<QVariantMap> NewsInformationTableObject::SelectFromNewsInformationTable() {
  // Newest first, since id autoincrements.
  return StoreTable::Select(Schema(), "select * from NewsInformation_table order by id DESC");
}

bool NewsInformationTableObject::DeleteFromNewsInformationTable(const QString& id) {
  // The id arrives as text and passes through IdValue before it is bound.
  return StoreTable::Delete(SQLStatement("delete from NewsInformation_table where id=?").Bind(StoreTable::IdValue(id)));
}

bool NewsInformationTableObject::InsertIntoNewsInformationTable(const QVariantMap& values) {
  // id is left out, so the table numbers the new row.
  return StoreTable::InsertFields(
      Schema(), values,
      {{"Image", Kind::Text}, {"Link", Kind::Text}, {"titele", Kind::Text}, {"versionNumber", Kind::Text}});
}

bool NewsInformationTableObject::UpdateNewsInformationTable(const QVariantMap& values) {
  // The key comes from the map's own "id" entry through IntegerValue, so one map carries both the
  // new texts and the row to change.
  return StoreTable::UpdateFields(
      Schema(), values,
      {{"Image", Kind::Text}, {"Link", Kind::Text}, {"titele", Kind::Text}, {"versionNumber", Kind::Text}},
      QStringLiteral("where id=?"), {StoreTable::IntegerValue(values.value(QStringLiteral("id")))});
}
