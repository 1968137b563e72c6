#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

// One stored push message as the message centre lists it.
struct MessageModel {
  QString Title;
  int IsRead = 0;
  int MessageId = 0;
  QString date;  // the server's "CreateTime" text, never parsed
  QString Content;

  // From one row of the message table (column name -> text).
  static MessageModel InitWithMessageData(const QVariantMap& row);
  // From one row of the message table as a list of its column texts in table order.
  static MessageModel InitWithMessageRow(const QVariantList& texts);
};
