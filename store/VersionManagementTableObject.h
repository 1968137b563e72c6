#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class TableSchema;

// "VersionManagement_table": version numbers per project type (kept in the store's interface;
// the app does not create it).
class VersionManagementTableObject {
 public:
  static const TableSchema& Schema();

  static bool CreateVersionManagementTable();
  static QList<QVariantMap> SelectFromVersionManagementTable();
  // Deletes the rows of a ProjectType given as a text of digits.
  static bool DeleteFromVersionManagementTable(const QString& projectType);
  // Integer entry ProjectType, texts ProjectName and VersionNumber.
  static bool InsertIntoVersionManagementTable(const QVariantMap& values);
  // VersionNumber on the rows of the entry "ProjectType".
  static bool UpdateVersionManagementTable(const QVariantMap& values);
};
