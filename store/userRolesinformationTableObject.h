#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class TableSchema;

// "userRolesinformation_table": the roles of each user (kept in the store's interface; the app
// does not create it).
class userRolesinformationTableObject {
 public:
  static const TableSchema& Schema();

  static bool CreateuserRolesinformationTable();
  static QList<QVariantMap> SelectFromuserRolesinformationTable(int userid);
  static bool DeleteFromuserRolesinformationTable(const QString& userRolesid);
  static bool DeleteFromuserRolesinformationTableWithUserID(int userid);
  // Integer entries userid and Roleid.
  static bool InsertIntouserRolesinformationTable(const QVariantMap& values);
};
