#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class TableSchema;

// "PushMessage_Table": an older message box without accounts (kept in the store's interface;
// the app does not create it). Selects answer newest first.
class PushMessageTableObject {
 public:
  static const TableSchema& Schema();

  static bool CreatePushMessageTable();
  static QList<QVariantMap> SelectFromPushMessageTable();
  static QList<QVariantMap> SelectFromPushMessageTableByIsRead(int isRead);
  static QList<QVariantMap> SelectFromPushMessageTableByContent(const QString& content);
  // Text entry Content, integer entry IsRead.
  static bool InsertIntoPushMessageTable(const QVariantMap& values);
  // Argument order: message id, read flag.
  static bool UpdateSignFromPushMessageTable(int messageId, int isRead);
  static bool DeleteFromPushMessageTable(const QString& messageId);
};
