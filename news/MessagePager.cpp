#include "news/MessagePager.h"

#include "store/NewPushMessageTableObject.h"

void MessagePager::Open(const QString& account, int rows) {
  account_ = account;
  messages_.clear();
  readHere_.clear();
  lastId_ = NewPushMessageTableObject::LastMessageIdFromNewPushMessageTable();
  lastUnread_ = 0;
  nextRead_ = lastId_ + 1;
  phase_ = lastId_ > 0 ? Phase::Unread : Phase::Done;
  LoadMore(rows);
}

void MessagePager::LoadMore(int rows) {
  while (rows > 0 && phase_ != Phase::Done) {
    const int asked = rows;
    if (phase_ == Phase::Unread) {
      const QList<QVariantMap> page =
          NewPushMessageTableObject::SelectUnreadPageFromNewPushMessageTable(account_, lastUnread_, lastId_, asked);
      for (const QVariantMap& row : page) {
        messages_.append(MessageModel::InitWithMessageData(row));
        lastUnread_ = messages_.last().MessageId;
        --rows;
      }
      if (page.size() < asked) phase_ = Phase::Read;
    } else {
      const QList<QVariantMap> page =
          NewPushMessageTableObject::SelectReadPageFromNewPushMessageTable(account_, nextRead_, asked);
      for (const QVariantMap& row : page) {
        MessageModel model = MessageModel::InitWithMessageData(row);
        nextRead_ = model.MessageId;
        // Read during this visit: it is already listed among the unread.
        if (readHere_.contains(model.MessageId)) continue;
        messages_.append(std::move(model));
        --rows;
      }
      if (page.size() < asked) phase_ = Phase::Done;
    }
  }
}

void MessagePager::MarkRead(int index) {
  if (index < 0 || index >= messages_.size()) return;
  MessageModel& model = messages_[index];
  model.IsRead = 1;
  readHere_.insert(model.MessageId);
  NewPushMessageTableObject::UpdateSignFromNewPushMessageTable(model.MessageId, 1);
}

void MessagePager::RemoveAt(int index) {
  if (index < 0 || index >= messages_.size()) return;
  NewPushMessageTableObject::DeleteFromNewPushMessageTable(QString::number(messages_[index].MessageId));
  messages_.removeAt(index);
}
