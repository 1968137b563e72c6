/*
 * Declares the static entry points to Vehicleinformation_table. Reads return lists of QVariantMap
 * rows, and changes report success as a bool.
 */
#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// Only declared here; callers of Schema() must include store/TableSchema.h to use the result.
class TableSchema;

// "Vehicleinformation_table": the vehicles bound to an account, one row per account and plate.
class VehicleinformationTableObject {
 public:
  static const TableSchema& Schema();

  static bool CreateVehicleinformationTable();
  static QList<QVariantMap> SelectFromVehicleinformationTable();
  // All vehicles of one account, with any plate.
  static QList<QVariantMap> SelectFromVehicleinformationTableWithaccountNumber(const QString& accountNumber);
  // Rows of that plate under any account.
  static QList<QVariantMap> SelectFromVehicleinformationTableWithLicenseNumber(const QString& licenseNumber);
  static QList<QVariantMap> SelectFromVehicleinformationTableWithLicenseNumber(const QString& licenseNumber,
                                                                               const QString& accountNumber);
  static bool DeleteFromVehicleinformationTable(const QString& accountNumber);
  // Removes only the rows matching both account and plate; the one-argument form removes all of
  // the account's rows.
  static bool DeleteFromVehicleinformationTable(const QString& accountNumber, const QString& plateNumber);
  static bool InsertIntoVehicleinformationTable(const QVariantMap& values);
  static bool UpdateFromVehicleinformationTable(const QVariantMap& values, const QString& accountNumber,
                                                const QString& plateNumber);
  // Argument order: state, plate, account.
  static bool UpdateSignFromVehicleinformationTable(int isbound, const QString& plateNumber,
                                                    const QString& accountNumber);
};
