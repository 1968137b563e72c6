#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class SQLService;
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
  // The number of rows the unread select (flag 0) answers, counted in the store.
  static int CountUnreadFromNewPushMessageTable(const QString& accountNumber);
  // Pages of the message centre's order, as lists of column texts in table order followed by the
  // highest MessageId stored (any account) at the time of the read: rows stored later have
  // higher ids. Unread rows (IsRead 0) with afterId < MessageId <= upToId, oldest first; read
  // rows (any other flag) with MessageId < beforeId, newest first.
  static QVariantList SelectUnreadPageFromNewPushMessageTable(const QString& accountNumber, int afterId, int upToId,
                                                              int limit);
  static QVariantList SelectReadPageFromNewPushMessageTable(const QString& accountNumber, int beforeId, int limit);
  // Keys AccountNumber, Title, Content, CreateTime, IsRead; MessageId is numbered by the table.
  static bool InsertIntoNewPushMessageTable(const QVariantMap& values);
  // The same inside the service's transaction.
  static bool InsertIntoNewPushMessageTableInTransaction(SQLService& service, const QVariantMap& values);
  // Argument order: message id, read flag.
  static bool UpdateSignFromNewPushMessageTable(int messageId, int isRead);
  static bool DeleteFromNewPushMessageTable(const QString& messageId);
};
