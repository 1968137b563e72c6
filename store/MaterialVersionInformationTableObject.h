#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class TableSchema;

// "MaterialVersionInformation_table": versioned texts by type (kept in the store's interface;
// the app does not create it).
class MaterialVersionInformationTableObject {
 public:
  static const TableSchema& Schema();

  static bool CreateMaterialVersionInformationTable();
  static QList<QVariantMap> SelectFromMaterialVersionInformationTable();
  // Deletes the rows of a Type given as a text of digits.
  static bool DeleteFromMaterialVersionInformationTable(const QString& type);
  // Integer entry Type, texts text and versionNumber.
  static bool InsertIntoMaterialVersionInformationTable(const QVariantMap& values);
  // text and versionNumber on the rows of the entry "Type".
  static bool UpdateMaterialVersionInformationTable(const QVariantMap& values);
};
