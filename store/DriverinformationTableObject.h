#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class TableSchema;

// "Driverinformation_table": the driver licence bound to an account, one row per account.
class DriverinformationTableObject {
 public:
  static const TableSchema& Schema();

  static bool CreateDriverinformationTable();
  static QList<QVariantMap> SelectFromDriverinformationTable();
  // Takes the account number, not a row id.
  static QList<QVariantMap> SelectFromDriverinformationTableWithID(const QString& accountNumber);
  static bool DeleteFromDriverinformationTable(const QString& accountNumber);
  static bool InsertIntoDriverinformationTable(const QVariantMap& values);
  static bool UpdateFromDriverinformationTable(const QVariantMap& values, const QString& accountNumber);
  static bool UpdateSignFromDriverinformationTable(const QString& accountNumber, int isbound);
};
