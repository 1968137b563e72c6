#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class TableSchema;

// "Userrightsinformation_table": the names of user rights; seeded from "UserRights" when
// created (kept in the store's interface; the app does not create it).
class UserrightsTableObject {
 public:
  static const TableSchema& Schema();

  static bool CreateUserrightsinformationTable();
  static QList<QVariantMap> SelectFromUserrightsinformationTable();
  static bool DeleteFromUserrightsinformationTable(const QString& userrightsid);
  // Text entry Userrights.
  static bool InsertIntoUserrightsinformationTable(const QVariantMap& values);
  static int GetNumberOfIsRead();
};
