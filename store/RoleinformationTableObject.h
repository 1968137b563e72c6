#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class TableSchema;

// "Roleinformation_table": role names; seeded from "UserList" when created (kept in the
// store's interface; the app does not create it).
class RoleinformationTableObject {
 public:
  static const TableSchema& Schema();

  static bool CreateRoleinformationTable();
  static QList<QVariantMap> SelectFromRoleinformationTable();
  static bool DeleteFromRoleinformationTable(const QString& roleid);
  // Text entry RoleString.
  static bool InsertIntoRoleinformationTable(const QVariantMap& values);
  static int GetNumberOfIsRead();
};
