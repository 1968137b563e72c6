/*
 * Reads and writes CandidatesInformation_table rows as QVariantMaps through one shared
 * TableSchema. Each method builds its statement here and leaves execution to StoreTable. Rows are
 * addressed by userid, not by the Candidatesid key.
 */
#include "store/CandidatesInformationTableObject.h"

#include "store/SQLStatement.h"
#include "store/StoreTable.h"
#include "store/TableSchema.h"

using Kind = StoreTable::Kind;

// The schema is a function-local static, built on first call and shared by every method.
const TableSchema& CandidatesInformationTableObject::Schema() {
  // clang-format off
  static const TableSchema schema("CandidatesInformation_table", {
      {"Candidatesid", "INTEGER PRIMARY KEY autoincrement"},
      {"userid", "INTEGER"},
      {"Type", "INTEGER"},
      {"UpgrateDriverType", "nvarchar(40)"},
      {"ProvenSkillsStartDate", "nvarchar(20)"},
      {"DriverType1", "nvarchar(10)"},
      {"DriverType2", "nvarchar(10)"},
      {"DriverType3", "nvarchar(10)"},
      {"DriverType4", "nvarchar(10)"},
      {"DrivingSchool", "nvarchar(40)"},
      {"DriverTable", "nvarchar(200)"},
      {"Isbound", "INTEGER"},
  });
  // clang-format on
  return schema;
}

bool CandidatesInformationTableObject::CreateCandidatesInformationTable() { return StoreTable::Create(Schema()); }

QList<QVariantMap> CandidatesInformationTableObject::SelectFromCandidatesInformationTable() {
  // Returns all rows, ordered by userid ascending.
  return StoreTable::Select(Schema(), "select * from CandidatesInformation_table order by userid ASC");
}

QList<QVariantMap> CandidatesInformationTableObject::SelectFromCandidatesInformationTableWithID(int userid) {
  return StoreTable::Select(Schema(),
                            SQLStatement("select * from CandidatesInformation_table where userid = ?").Bind(userid));
}

// Unlike the other methods, the id arrives as text and passes through StoreTable::IdValue before
// binding.
bool CandidatesInformationTableObject::DeleteFromCandidatesInformationTable(const QString& userid) {
  return StoreTable::Delete(
      SQLStatement("delete from CandidatesInformation_table where userid=?").Bind(StoreTable::IdValue(userid)));
}

bool CandidatesInformationTableObject::InsertIntoCandidatesInformationTable(const QVariantMap& values) {
  // Every column but the autoincremented Candidatesid is written, each with the kind listed for
  // it.
  return StoreTable::InsertFields(Schema(), values,
                                  {{"userid", Kind::Integer},
                                   {"Type", Kind::Integer},
                                   {"UpgrateDriverType", Kind::Text},
                                   {"ProvenSkillsStartDate", Kind::Text},
                                   {"DriverType1", Kind::Text},
                                   {"DriverType2", Kind::Text},
                                   {"DriverType3", Kind::Text},
                                   {"DriverType4", Kind::Text},
                                   {"DrivingSchool", Kind::Text},
                                   {"DriverTable", Kind::Text},
                                   {"Isbound", Kind::Integer}});
}

bool CandidatesInformationTableObject::UpdateFromCandidatesInformationTable(const QVariantMap& values, int userid) {
  // userid and Isbound are left out, so an update keeps a row's owner and bound flag. After
  // insertion, Isbound changes only through UpdateSignFromCandidatesInformationTable. Every row
  // with the given userid is updated.
  return StoreTable::UpdateFields(Schema(), values,
                                  {{"Type", Kind::Integer},
                                   {"UpgrateDriverType", Kind::Text},
                                   {"ProvenSkillsStartDate", Kind::Text},
                                   {"DriverType1", Kind::Text},
                                   {"DriverType2", Kind::Text},
                                   {"DriverType3", Kind::Text},
                                   {"DriverType4", Kind::Text},
                                   {"DrivingSchool", Kind::Text},
                                   {"DriverTable", Kind::Text}},
                                  QStringLiteral("where userid=?"), {userid});
}

bool CandidatesInformationTableObject::UpdateSignFromCandidatesInformationTable(int userid, int isbound) {
  // Values bind in placeholder order: isbound first, then userid.
  return StoreTable::Update(
      SQLStatement("update CandidatesInformation_table set Isbound=? where userid=?").Bind(isbound).Bind(userid));
}
