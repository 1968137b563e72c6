#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class TableSchema;

// "Personinformation_table": identity photos per user (kept in the store's interface; the app
// does not create it).
class PersoninformationTableObject {
 public:
  static const TableSchema& Schema();

  static bool CreatePersoninformationTable();
  static QList<QVariantMap> SelectFromPersoninformationTable(int userid);
  static QList<QVariantMap> SelectFromPersoninformationTable();
  static bool DeleteFromPersoninformationTable(const QString& userid);
  static bool InsertIntoPersoninformationTable(const QVariantMap& values);
  static bool UpdateSignFromPersoninformationTable(int userid, int isbound);
};
