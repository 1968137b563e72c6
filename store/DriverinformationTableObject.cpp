/*
 * Maps Driverinformation_table onto static calls. Each method either builds one SQL statement with
 * bound parameters or passes a column map to StoreTable, and Schema() supplies the table name and
 * columns for creation, selects and dictionary writes. Rows are looked up, updated and deleted by
 * the AccountNumber text rather than by the Driverid key.
 */
#include "store/DriverinformationTableObject.h"

#include "store/SQLStatement.h"
#include "store/StoreTable.h"
#include "store/TableSchema.h"

// The schema is a function-local static, built on the first call and shared by every later call.
const TableSchema& DriverinformationTableObject::Schema() {
  // clang-format off
  static const TableSchema schema("Driverinformation_table", {
      {"Driverid", "INTEGER PRIMARY KEY autoincrement"},
      {"AccountNumber", "nvarchar(20)"},
      {"DriverNumber", "nvarchar(20)"},
      {"LicensingDate", "nvarchar(20)"},
      {"ValidDateOver", "nvarchar(20)"},
      {"ArchivesID", "nvarchar(20)"},
      {"QuasiDriving1", "nvarchar(10)"},
      {"QuasiDriving2", "nvarchar(10)"},
      {"QuasiDriving3", "nvarchar(10)"},
      {"QuasiDriving4", "nvarchar(10)"},
      {"Isbound", "INTEGER"},
      {"Driverphoto", "nvarchar(200)"},
      {"VersionNumber", "INTEGER"},
  });
  // clang-format on
  return schema;
}

bool DriverinformationTableObject::CreateDriverinformationTable() { return StoreTable::Create(Schema()); }

QList<QVariantMap> DriverinformationTableObject::SelectFromDriverinformationTable() {
  // Newest rows come first, because Driverid autoincrements and a higher id means a later insert.
  return StoreTable::Select(Schema(), "select * from Driverinformation_table order by Driverid DESC");
}

QList<QVariantMap> DriverinformationTableObject::SelectFromDriverinformationTableWithID(const QString& accountNumber) {
  return StoreTable::Select(
      Schema(), SQLStatement("select * from Driverinformation_table where AccountNumber = ?").Bind(accountNumber));
}

bool DriverinformationTableObject::DeleteFromDriverinformationTable(const QString& accountNumber) {
  // Removes every row with that AccountNumber, not just one.
  return StoreTable::Delete(
      SQLStatement("delete from Driverinformation_table where AccountNumber= ?").Bind(accountNumber));
}

bool DriverinformationTableObject::InsertIntoDriverinformationTable(const QVariantMap& values) {
  // Hands the whole map to InsertDictionary rather than listing fields with kinds, so which keys
  // become columns is settled there against the schema.
  return StoreTable::InsertDictionary(Schema(), values);
}

bool DriverinformationTableObject::UpdateFromDriverinformationTable(const QVariantMap& values,
                                                                    const QString& accountNumber) {
  // A whole-map update where the where clause matches AccountNumber, so every row of that account
  // takes the values.
  return StoreTable::UpdateDictionary(Schema(), values, QStringLiteral("where AccountNumber=?"), {accountNumber});
}

bool DriverinformationTableObject::UpdateSignFromDriverinformationTable(const QString& accountNumber, int isbound) {
  // Placeholders are filled in order: isbound for the set, then the account for the where clause.
  return StoreTable::Update(SQLStatement("update Driverinformation_table set Isbound=? where AccountNumber=?")
                                .Bind(isbound)
                                .Bind(accountNumber));
}
