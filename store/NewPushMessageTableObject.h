#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class TableSchema;

// "NewPushMessage_Table": the local message box of each account. Selects answer newest first.
class NewPushMessageTableObject {
 public:
  static const TableSchema& Schema();

  static bool CreateNewPushMessageTable();
  static QList<QVariantMap> SelectFromNewPushMessageTable();
  // The account's messages with that read flag; flag 0 gives the unread count's rows.
  static QList<QVariantMap> SelectFromNewPushMessageTableByIsRead(int isRead, const QString& accountNumber);
  static QList<QVariantMap> SelectFromNewPushMessageTableByAccountNumber(const QString& accountNumber);
  // Keys AccountNumber, Title, Content, CreateTime, IsRead; MessageId is numbered by the table.
  static bool InsertIntoNewPushMessageTable(const QVariantMap& values);
  // Argument order: message id, read flag.
  static bool UpdateSignFromNewPushMessageTable(int messageId, int isRead);
  static bool DeleteFromNewPushMessageTable(const QString& messageId);
};
