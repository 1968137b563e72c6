#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class TableSchema;

// "RolePermissions_table": which rights a role has; seeded from "RoleUserRightsList" when
// created (kept in the store's interface; the app does not create it).
class RolePermissionsTableObject {
 public:
  static const TableSchema& Schema();

  static bool CreateRolePermissionsTable();
  static QList<QVariantMap> SelectFromRolePermissionsTable(const QString& userRolesid);
  static bool DeleteFromRolePermissionsTable(const QString& rolePermissionsid);
  // Integer entries Userrightsid and userRolesid.
  static bool InsertIntoRolePermissionsTable(const QVariantMap& values);
  static int GetNumberOfIsRead();
};
