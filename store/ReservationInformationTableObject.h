#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class TableSchema;

// "ReservationInformation_table": a local copy of every office booking made on this device.
class ReservationInformationTableObject {
 public:
  static const TableSchema& Schema();

  static bool CreateReservationInformationTable();
  static QList<QVariantMap> SelectFromReservationInformationTable();
  static QList<QVariantMap> SelectFromReservationInformationTableWithID(int reseInfoId);
  static bool DeleteFromReservationInformationTable(const QString& reseInfoId);
  // The nine texts UserName ... Mailbox, then MajorTypesBusiness, BusinessID, SiteID and IsRead
  // as integer values.
  static bool InsertIntoReservationInformationTable(const QVariantMap& values);
  // Entries IsRead and ReseInfoID.
  static bool UpdateReservationInformationTable(const QVariantMap& values);
  static int GetNumberOfIsRead();
};
