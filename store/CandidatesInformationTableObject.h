#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class TableSchema;

// "CandidatesInformation_table": driving-test candidates per user (kept in the store's
// interface; the app does not create it).
class CandidatesInformationTableObject {
 public:
  static const TableSchema& Schema();

  static bool CreateCandidatesInformationTable();
  static QList<QVariantMap> SelectFromCandidatesInformationTable();
  static QList<QVariantMap> SelectFromCandidatesInformationTableWithID(int userid);
  static bool DeleteFromCandidatesInformationTable(const QString& userid);
  static bool InsertIntoCandidatesInformationTable(const QVariantMap& values);
  // Type and the eight texts on the rows of that userid.
  static bool UpdateFromCandidatesInformationTable(const QVariantMap& values, int userid);
  static bool UpdateSignFromCandidatesInformationTable(int userid, int isbound);
};
