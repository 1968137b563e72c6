/*
 * Wraps Personinformation_table, which holds photo paths and a bound flag per user. Rows are
 * selected, deleted and flagged by the userid column, not the PersonID key. Creation, selects and
 * inserts go through StoreTable with Schema(). There is no general update, only the Isbound flag.
 */
#include "store/PersoninformationTableObject.h"

#include "store/SQLStatement.h"
#include "store/StoreTable.h"
#include "store/TableSchema.h"

using Kind = StoreTable::Kind;

const TableSchema& PersoninformationTableObject::Schema() {
  // clang-format off
  static const TableSchema schema("Personinformation_table", {
      {"PersonID", "INTEGER PRIMARY KEY autoincrement"},
      {"userid", "INTEGER"},
      {"Frontphoto", "nvarchar(200)"},
      {"Negativephoto", "nvarchar(200)"},
      {"Handheldphoto", "nvarchar(200)"},
      {"Isbound", "INTEGER"},
  });
  // clang-format on
  return schema;
}

bool PersoninformationTableObject::CreatePersoninformationTable() { return StoreTable::Create(Schema()); }

QList<QVariantMap> PersoninformationTableObject::SelectFromPersoninformationTable(int userid) {
  // Returns all rows of that userid, with no order stated.
  return StoreTable::Select(Schema(),
                            SQLStatement("select * from Personinformation_table where userid = ?").Bind(userid));
}

QList<QVariantMap> PersoninformationTableObject::SelectFromPersoninformationTable() {
  // There is no order by clause, so rows come back in whatever order the store yields.
  return StoreTable::Select(Schema(), "select * from Personinformation_table");
}

bool PersoninformationTableObject::DeleteFromPersoninformationTable(const QString& userid) {
  // Here userid is text and goes through IdValue, while the select and the flag update take an
  // int.
  return StoreTable::Delete(
      SQLStatement("delete from Personinformation_table where userid=?").Bind(StoreTable::IdValue(userid)));
}

bool PersoninformationTableObject::InsertIntoPersoninformationTable(const QVariantMap& values) {
  // PersonID is absent; userid and Isbound are written as integers and the three photo paths as
  // texts.
  return StoreTable::InsertFields(Schema(), values,
                                  {{"userid", Kind::Integer},
                                   {"Frontphoto", Kind::Text},
                                   {"Negativephoto", Kind::Text},
                                   {"Handheldphoto", Kind::Text},
                                   {"Isbound", Kind::Integer}});
}

bool PersoninformationTableObject::UpdateSignFromPersoninformationTable(int userid, int isbound) {
  // isbound fills the set placeholder first and userid the where clause second, so every row of
  // that user changes.
  return StoreTable::Update(
      SQLStatement("update Personinformation_table set Isbound=? where userid=?").Bind(isbound).Bind(userid));
}
