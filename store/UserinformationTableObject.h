#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class TableSchema;

// "Userinformation_table": an older per-user record (kept in the store's interface; the app
// does not create it). Password holds what the caller gives it.
class UserinformationTableObject {
 public:
  static const TableSchema& Schema();

  static bool CreateUserinformationTable();
  static QList<QVariantMap> SelectFromUserinformationTable();
  static QList<QVariantMap> SelectFromUserinformationTableWithID(int userid);
  static QList<QVariantMap> SelectFromUserinformationTableWithUserName(const QString& userName);
  static bool DeleteFromUserinformationTable(const QString& userName);
  static bool InsertIntoUserinformationTable(const QVariantMap& values);
  // Every column but userid, Password and IsCancellation.
  static bool UpdateAllDataFromUserinformationTable(const QVariantMap& values, int userid);
  static bool UpdateUnChooseFlagFromUserinformationTable(int userid);
  static bool UpdateChooseFlagFromUserinformationTable(int userid);
  static bool UpdatePassWordFromUserinformationTable(const QString& userid, const QString& password);
};
