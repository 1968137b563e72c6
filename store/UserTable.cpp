/*
 * Maps User_table onto StoreTable calls, one statement per method. Whole-row inserts and updates
 * take their columns from the dictionary's own keys and bind every value as text. Narrower updates
 * set IsAutoLogin or RealNameExamine directly. UpdataIsAutoLoginStatusWithUserID(id, true)
 * followed by UpdataOtherDataCannotAutoLoginStatusWithUserID(id) leaves only that row at 1, which
 * is the row the message code takes as logged in.
 */
#include "store/UserTable.h"

#include "store/SQLService.h"
#include "store/SQLStatement.h"
#include "store/StoreTable.h"
#include "store/TableSchema.h"

// Built once and shared; the column order here is the order RowDictionaries uses to name row
// values.
const TableSchema& UserTable::Schema() {
  // clang-format off
  static const TableSchema schema("User_table", {
      {"userid", "INTEGER PRIMARY KEY autoincrement"},
      {"AccountNumber", "nvarchar(20)"},
      {"Password", "nvarchar(20)"},
      {"Email", "nvarchar(50)"},
      {"UserName", "nvarchar(20)"},
      {"CredentialsID", "INTEGER"},
      {"Credentials", "nvarchar(20)"},
      {"CredentialsNumber", "nvarchar(30)"},
      {"PhoneNumber", "nvarchar(11)"},
      {"ProvinceID", "INTEGER"},
      {"Province", "nvarchar(30)"},
      {"CityID", "INTEGER"},
      {"City", "nvarchar(10)"},
      {"AreaID", "INTEGER"},
      {"Area", "nvarchar(20)"},
      {"Address", "nvarchar(100)"},
      {"Driverid", "INTEGER"},
      {"Candidatesid", "INTEGER"},
      {"BloodID", "INTEGER"},
      {"BloodType", "nvarchar(5)"},
      {"ContactName", "nvarchar(10)"},
      {"ContactPhone", "nvarchar(11)"},
      {"Relationship", "nvarchar(10)"},
      {"UserType", "nvarchar(20)"},
      {"UpsUserAccount", "nvarchar(20)"},
      {"RealNameBindID", "INTEGER"},
      {"RealNameExamine", "INTEGER"},
      {"RealNameExamineResult", "nvarchar(20)"},
      {"OneselfPhoto", "nvarchar(200)"},
      {"Frontphoto", "nvarchar(200)"},
      {"Negativephoto", "nvarchar(200)"},
      {"UserStatusID", "INTEGER"},
      {"UserStatus", "nvarchar(20)"},
      {"Remarks", "nvarchar(1000)"},
      {"RoleCode", "nvarchar(20)"},
      {"RoleIDS", "nvarchar(100)"},
      {"IsAutoLogin", "INTEGER"},
      {"VersionNumber", "INTEGER"},
  });
  // clang-format on
  return schema;
}

bool UserTable::CreateUserTable() { return StoreTable::Create(Schema()); }

bool UserTable::DropUserTable() {
  // Drop needs a service, so one is made just for this call.
  SQLService service;
  // The result is discarded; callers get yes even when the drop fails.
  StoreTable::Drop(service, Schema());
  return true;
}

// Every row, in the store's order; the first with IsAutoLogin 1 counts as logged in.
QList<QVariantMap> UserTable::SelectFromUserTable() { return StoreTable::Select(Schema(), "select * from User_table"); }

QList<QVariantMap> UserTable::SelectOneUserFromUserTableWithUserAccount(const QString& accountNumber) {
  return StoreTable::Select(Schema(),
                            SQLStatement("select * from User_table where AccountNumber = ?").Bind(accountNumber));
}

bool UserTable::InsertIntoUserTable(const QVariantMap& values) {
  // Only the keys present become columns, so an empty dictionary gives an insert with no columns.
  return StoreTable::InsertDictionary(Schema(), values);
}

bool UserTable::UpdateUserTable(const QVariantMap& values, const QString& accountNumber) {
  // Every row with this account number is updated with the dictionary's keys, each bound as text.
  return StoreTable::UpdateDictionary(Schema(), values, QStringLiteral("where AccountNumber=?"), {accountNumber});
}

bool UserTable::UpdataIsAutoLoginStatusWithUserID(int userid, bool isAutoLogin) {
  // The flag is written into the SQL as 1 or 0, so only the id is bound.
  return StoreTable::Update(SQLStatement(isAutoLogin ? "update User_table set IsAutoLogin = 1 where userid = ?"
                                                     : "update User_table set IsAutoLogin = 0 where userid = ?")
                                .Bind(userid));
}

bool UserTable::UpdataOtherDataCannotAutoLoginStatusWithUserID(int userid) {
  // Clears the flag on every other row, including rows of other accounts; the row with this userid
  // keeps its value.
  return StoreTable::Update(SQLStatement("update User_table set IsAutoLogin = 0 where userid <> ?").Bind(userid));
}

bool UserTable::UpdataRealNameExamineStatusWithAccountNumber(const QString& accountNumber, int status) {
  // Every row with the account number gets the status.
  return StoreTable::Update(SQLStatement("update User_table set RealNameExamine = ? where AccountNumber = ?")
                                .Bind(status)
                                .Bind(accountNumber));
}
