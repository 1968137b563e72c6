#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include "news/MessageModel.h"

// An account's stored messages in the message centre's order, read from the store a page at a
// time: the unread ones first, oldest on top, then the read ones, newest first. The order is the
// one at Open: messages stored later wait for the next opening, and a message read during the
// visit (here or in another centre) keeps its place among the unread ones: each is listed once.
class MessagePager {
 public:
  // Starts over for the account and reads up to `rows` messages.
  void Open(const QString& account, int rows);
  // Reads up to `rows` more after the last one read.
  void LoadMore(int rows);
  // No when every message of the opening has been read.
  bool HasMore() const { return phase_ != Phase::Done; }
  const QList<MessageModel>& Messages() const { return messages_; }

  // Marks the message at `index` read, in the store too; it keeps its place.
  void MarkRead(int index);
  // Deletes the message at `index` from the store and from the list.
  void RemoveAt(int index);

 private:
  enum class Phase { Unread, Read, Done };

  QString account_;
  Phase phase_ = Phase::Done;
  int lastId_ = 0;        // the highest id stored at Open, once the first read told it
  int lastUnread_ = 0;    // unread ids above this one come next
  int nextRead_ = 0;      // read ids below this one come next
  QSet<int> listed_;      // ids listed in this visit
  QList<MessageModel> messages_;
};
