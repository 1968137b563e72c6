#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class TableSchema;

// "UserMessage_table": examination messages per user, type and plate (kept in the store's
// interface; only UserMessageinformationTableEdit writes it).
class UserMessageinformationTableObject {
 public:
  static const TableSchema& Schema();

  static bool CreateMessageinformationTable();
  static QList<QVariantMap> SelectFromMessageIsReadInformationTable(int isRead, int userid);
  static QList<QVariantMap> SelectFromMessageinformationTable(const QString& messageType, const QString& auditStatus);
  static QList<QVariantMap> SelectAllWithUseridFromMessageIsReadInformationTable(int userid);
  static QList<QVariantMap> SelectFromMessageIsReadInformationTable(int userid, int messageType,
                                                                    const QString& plateNumber);
  static bool DeleteFromMessageinformationTable(int userid, int messageType, const QString& plateNumber);
  // Integer entries AuditStatus, IsRead, MessageType, userid; texts MessageContent, PlateNumber,
  // ReceiveTime.
  static bool InsertIntoMessageinformationTable(const QVariantMap& values);
  // Sets IsRead on the row of the dictionary's "Messageid".
  static bool UpdateMessageinformationTable(int isRead, const QVariantMap& message);
  // IsRead, AuditStatus, PlateNumber, MessageContent, ReceiveTime from the dictionary on the
  // rows of (userid, messageType, plateNumber).
  static bool UpdateMessageContentFromMessageinformationTable(const QVariantMap& values, int userid, int messageType,
                                                              const QString& plateNumber);
};
