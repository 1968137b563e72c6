#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class TableSchema;

// "NewsInformation_table": cached headline entries (kept in the store's interface; the app
// does not create it).
class NewsInformationTableObject {
 public:
  static const TableSchema& Schema();

  static bool CreateNewsInformationTable();
  static QList<QVariantMap> SelectFromNewsInformationTable();
  static bool DeleteFromNewsInformationTable(const QString& id);
  // Text entries Image, Link, titele, versionNumber.
  static bool InsertIntoNewsInformationTable(const QVariantMap& values);
  // The same four texts on the row of the entry "id".
  static bool UpdateNewsInformationTable(const QVariantMap& values);
};
