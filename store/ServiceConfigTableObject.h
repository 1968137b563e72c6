#pragma once

#include <QList>
#include <QVariantMap>

class SQLService;
class TableSchema;

// "ServiceConfig_table": the last service configuration the server gave, one row per type.
// The overloads taking a service run on its connection, so a save can be one transaction.
class ServiceConfigTableObject {
 public:
  static const TableSchema& Schema();

  static bool CreateServiceConfigTable();
  static bool CreateServiceConfigTable(SQLService& service);
  static bool DropServiceConfigTable();  // always yes
  // The drop's own answer, for work inside a transaction.
  static bool DropServiceConfigTable(SQLService& service);
  static QList<QVariantMap> SelectFromServiceConfigTable();
  // Entries "ServiceConfigType" (integer value) and "ServiceConfigURL" (text).
  static bool InsertIntoServiceConfigTable(const QVariantMap& values);
  static bool InsertIntoServiceConfigTable(SQLService& service, const QVariantMap& values);
};
