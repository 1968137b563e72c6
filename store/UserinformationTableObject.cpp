/*
 * Maps Userinformation_table onto StoreTable calls, one statement per method. Reads come back as
 * row dictionaries (empty on failure) and writes as yes/no. Insert and update fix their column
 * lists and text-or-integer binding, so dictionary entries outside those lists are ignored. The
 * IsCancellation flag is managed by a pair of updates: one sets it on a single user, the other
 * clears it on all the rest.
 */
#include "store/UserinformationTableObject.h"

#include "store/SQLStatement.h"
#include "store/StoreTable.h"
#include "store/TableSchema.h"

using Kind = StoreTable::Kind;

// Built once on the first call; the order of the columns names the values of selected rows.
const TableSchema& UserinformationTableObject::Schema() {
  // clang-format off
  static const TableSchema schema("Userinformation_table", {
      {"userid", "INTEGER PRIMARY KEY autoincrement"},
      {"UserName", "nvarchar(20)"},
      {"Password", "nvarchar(20)"},
      {"Name", "nvarchar(20)"},
      {"Credentials", "nvarchar(50)"},
      {"CredentialsNumber", "nvarchar(30)"},
      {"PhoneNumber", "nvarchar(11)"},
      {"Email", "nvarchar(50)"},
      {"Country", "nvarchar(50)"},
      {"Province", "nvarchar(30)"},
      {"City", "nvarchar(30)"},
      {"Address", "nvarchar(100)"},
      {"ContactName", "nvarchar(10)"},
      {"ContactPhone", "nvarchar(11)"},
      {"Relationship", "nvarchar(10)"},
      {"BloodType", "nvarchar(5)"},
      {"IsSuccess", "INTEGER"},
      {"UserRoles", "nvarchar(100)"},
      {"IsCancellation", "INTEGER"},
  });
  // clang-format on
  return schema;
}

bool UserinformationTableObject::CreateUserinformationTable() { return StoreTable::Create(Schema()); }

QList<QVariantMap> UserinformationTableObject::SelectFromUserinformationTable() {
  // Highest userid first, which with autoincrement ids is the newest row first.
  return StoreTable::Select(Schema(), "select * from Userinformation_table order by userid DESC");
}

QList<QVariantMap> UserinformationTableObject::SelectFromUserinformationTableWithID(int userid) {
  // An id that matches no row gives an empty list, the same as a failure.
  return StoreTable::Select(Schema(),
                            SQLStatement("select * from Userinformation_table where userid = ?").Bind(userid));
}

QList<QVariantMap> UserinformationTableObject::SelectFromUserinformationTableWithUserName(const QString& userName) {
  // Exact match on the text; more than one row can come back, since UserName has no unique rule
  // here.
  return StoreTable::Select(Schema(),
                            SQLStatement("select * from Userinformation_table where UserName = ?").Bind(userName));
}

bool UserinformationTableObject::DeleteFromUserinformationTable(const QString& userName) {
  // Removes every row carrying that user name.
  return StoreTable::Delete(SQLStatement("delete from Userinformation_table where UserName = ?").Bind(userName));
}

bool UserinformationTableObject::InsertIntoUserinformationTable(const QVariantMap& values) {
  // userid is left out, so the store assigns it. Missing text entries are still bound, and missing
  // integer entries become 0 through IntegerValue.
  return StoreTable::InsertFields(Schema(), values,
                                  {{"UserName", Kind::Text},
                                   {"Password", Kind::Text},
                                   {"Name", Kind::Text},
                                   {"Credentials", Kind::Text},
                                   {"CredentialsNumber", Kind::Text},
                                   {"PhoneNumber", Kind::Text},
                                   {"Email", Kind::Text},
                                   {"Country", Kind::Text},
                                   {"Province", Kind::Text},
                                   {"City", Kind::Text},
                                   {"Address", Kind::Text},
                                   {"ContactName", Kind::Text},
                                   {"ContactPhone", Kind::Text},
                                   {"Relationship", Kind::Text},
                                   {"BloodType", Kind::Text},
                                   {"IsSuccess", Kind::Integer},
                                   {"UserRoles", Kind::Text},
                                   {"IsCancellation", Kind::Integer}});
}

bool UserinformationTableObject::UpdateAllDataFromUserinformationTable(const QVariantMap& values, int userid) {
  // Only the listed columns change; Password and IsCancellation keep their values. The where value
  // is bound after the sixteen set values.
  return StoreTable::UpdateFields(Schema(), values,
                                  {{"UserName", Kind::Text},
                                   {"Name", Kind::Text},
                                   {"Credentials", Kind::Integer},
                                   {"CredentialsNumber", Kind::Text},
                                   {"PhoneNumber", Kind::Text},
                                   {"Email", Kind::Text},
                                   {"Country", Kind::Text},
                                   {"Province", Kind::Text},
                                   {"City", Kind::Text},
                                   {"Address", Kind::Text},
                                   {"ContactName", Kind::Text},
                                   {"ContactPhone", Kind::Text},
                                   {"Relationship", Kind::Text},
                                   {"BloodType", Kind::Text},
                                   {"IsSuccess", Kind::Integer},
                                   {"UserRoles", Kind::Text}},
                                  QStringLiteral("where userid=?"), {userid});
}

bool UserinformationTableObject::UpdateUnChooseFlagFromUserinformationTable(int userid) {
  // Run together with UpdateChooseFlagFromUserinformationTable on the same id, this leaves
  // IsCancellation 1 on that row alone.
  return StoreTable::Update(
      SQLStatement("update Userinformation_table set IsCancellation=0 where userid<>?").Bind(userid));
}

bool UserinformationTableObject::UpdateChooseFlagFromUserinformationTable(int userid) {
  // Touches only the one row; other rows keep their flags unless the clearing update runs too.
  return StoreTable::Update(
      SQLStatement("update Userinformation_table set IsCancellation=1 where userid=?").Bind(userid));
}

bool UserinformationTableObject::UpdatePassWordFromUserinformationTable(const QString& userid,
                                                                        const QString& password) {
  // The user id arrives as text; texts of digits are bound as an integer so they match the integer
  // userid.
  return StoreTable::Update(SQLStatement("update Userinformation_table set Password=? where userid=?")
                                .BindSecret(password)
                                .Bind(StoreTable::IdValue(userid)));
}
