/*
 * Maps Vehicleinformation_table to statements run through StoreTable. Schema() describes the
 * columns, and each method either binds its arguments into an SQLStatement or passes the schema
 * with an entry map. Rows are addressed by AccountNumber alone or by AccountNumber together with
 * LicenseNumber. Every value reaches SQL through ? placeholders, which are filled in the order of
 * the Bind calls.
 */
#include "store/VehicleinformationTableObject.h"

#include "store/SQLStatement.h"
#include "store/StoreTable.h"
#include "store/TableSchema.h"

// Built once on the first call as a function-local static and shared by every later call.
// Vehicleid is an autoincrement key, so SQLite assigns it when an insert leaves it out.
const TableSchema& VehicleinformationTableObject::Schema() {
  // clang-format off
  static const TableSchema schema("Vehicleinformation_table", {
      {"Vehicleid", "INTEGER PRIMARY KEY autoincrement"},
      {"AccountNumber", "nvarchar(20)"},
      {"LicenseNumber", "nvarchar(10)"},
      {"VehicleType", "nvarchar(10)"},
      {"UseNature", "nvarchar(10)"},
      {"BrandModel", "nvarchar(20)"},
      {"VehicleCode", "nvarchar(20)"},
      {"EngineId", "nvarchar(20)"},
      {"RegistrationDate", "nvarchar(20)"},
      {"drivingFronphoto", "nvarchar(200)"},
      {"drivingNegativephoto", "nvarchar(200)"},
      {"Isbound", "INTEGER"},
      {"VersionNumber", "INTEGER"},
  });
  // clang-format on
  return schema;
}

bool VehicleinformationTableObject::CreateVehicleinformationTable() { return StoreTable::Create(Schema()); }

QList<QVariantMap> VehicleinformationTableObject::SelectFromVehicleinformationTable() {
  return StoreTable::Select(Schema(), "select * from Vehicleinformation_table");
}

QList<QVariantMap> VehicleinformationTableObject::SelectFromVehicleinformationTableWithaccountNumber(
    const QString& accountNumber) {
  return StoreTable::Select(
      Schema(), SQLStatement("select * from Vehicleinformation_table where AccountNumber = ?").Bind(accountNumber));
}

QList<QVariantMap> VehicleinformationTableObject::SelectFromVehicleinformationTableWithLicenseNumber(
    const QString& licenseNumber) {
  return StoreTable::Select(
      Schema(), SQLStatement("select * from Vehicleinformation_table where LicenseNumber = ?").Bind(licenseNumber));
}

// Binds the licence first and then the account, matching the placeholder order of the where
// clause. Swapping the two arguments finds no row unless both texts happen to be equal.
QList<QVariantMap> VehicleinformationTableObject::SelectFromVehicleinformationTableWithLicenseNumber(
    const QString& licenseNumber, const QString& accountNumber) {
  return StoreTable::Select(
      Schema(), SQLStatement("select * from Vehicleinformation_table where LicenseNumber = ? and AccountNumber = ?")
                    .Bind(licenseNumber)
                    .Bind(accountNumber));
}

// Removes every vehicle of the account, whatever its plate.
bool VehicleinformationTableObject::DeleteFromVehicleinformationTable(const QString& accountNumber) {
  return StoreTable::Delete(
      SQLStatement("delete from Vehicleinformation_table where AccountNumber= ?").Bind(accountNumber));
}

bool VehicleinformationTableObject::DeleteFromVehicleinformationTable(const QString& accountNumber,
                                                                      const QString& plateNumber) {
  return StoreTable::Delete(
      SQLStatement("delete from Vehicleinformation_table where AccountNumber= ? and LicenseNumber = ?")
          .Bind(accountNumber)
          .Bind(plateNumber));
}

bool VehicleinformationTableObject::InsertIntoVehicleinformationTable(const QVariantMap& values) {
  return StoreTable::InsertDictionary(Schema(), values);
}

bool VehicleinformationTableObject::UpdateFromVehicleinformationTable(const QVariantMap& values,
                                                                      const QString& accountNumber,
                                                                      const QString& plateNumber) {
  // The two listed values fill the where clause in order, account then plate. The new column
  // values come from values together with Schema().
  return StoreTable::UpdateDictionary(Schema(), values, QStringLiteral("where AccountNumber=? and LicenseNumber = ?"),
                                      {accountNumber, plateNumber});
}

// The plate is taken before the account, yet the account is bound first because the statement
// names AccountNumber first. For example, (1, plate, account) sets Isbound to 1 on the rows with
// that account and that plate.
bool VehicleinformationTableObject::UpdateSignFromVehicleinformationTable(int isbound, const QString& plateNumber,
                                                                          const QString& accountNumber) {
  return StoreTable::Update(
      SQLStatement("update Vehicleinformation_table set Isbound=? where AccountNumber=? and LicenseNumber=?")
          .Bind(isbound)
          .Bind(accountNumber)
          .Bind(plateNumber));
}
