#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class TableSchema;

// "User_table": the logged-in account as the server last described it; the user record keeps
// it at one row. Password holds whatever the user record gives it (a salted hash).
class UserTable {
 public:
  static const TableSchema& Schema();

  static bool CreateUserTable();
  static bool DropUserTable();  // always yes
  static QList<QVariantMap> SelectFromUserTable();
  static QList<QVariantMap> SelectOneUserFromUserTableWithUserAccount(const QString& accountNumber);
  static bool InsertIntoUserTable(const QVariantMap& values);
  static bool UpdateUserTable(const QVariantMap& values, const QString& accountNumber);
  static bool UpdataIsAutoLoginStatusWithUserID(int userid, bool isAutoLogin);
  static bool UpdataOtherDataCannotAutoLoginStatusWithUserID(int userid);
  static bool UpdataRealNameExamineStatusWithAccountNumber(const QString& accountNumber, int status);
};
