#include "news/MessagePager.h"

#include <limits>

#include "platform/core/Values.h"
#include "store/NewPushMessageTableObject.h"

namespace {

constexpr int kNoBound = std::numeric_limits<int>::max();

}  // namespace

void MessagePager::Open(const QString& account, int rows) {
  account_ = account;
  messages_.clear();
  listed_.clear();
  phase_ = Phase::Unread;
  // The first read tells the highest id stored now; until then nothing stored later can be met.
  lastId_ = kNoBound;
  lastUnread_ = 0;
  nextRead_ = kNoBound;
  LoadMore(rows);
}

void MessagePager::LoadMore(int rows) {
  while (rows > 0 && phase_ != Phase::Done) {
    const int asked = rows;
    const bool unread = phase_ == Phase::Unread;
    const QVariantList page =
        unread ? NewPushMessageTableObject::SelectUnreadPageFromNewPushMessageTable(account_, lastUnread_, lastId_, asked)
               : NewPushMessageTableObject::SelectReadPageFromNewPushMessageTable(account_, nextRead_, asked);
    for (const QVariant& row : page) {
      const QVariantList texts = row.toList();
      if (lastId_ == kNoBound) {
        lastId_ = platform::IntValue(texts.value(texts.size() - 1));
        if (unread) nextRead_ = lastId_ + 1;
      }
      MessageModel model = MessageModel::InitWithMessageRow(texts);
      if (unread) {
        lastUnread_ = model.MessageId;
      } else {
        nextRead_ = model.MessageId;
      }
      // Read during this visit, here or in a centre opened over this one: it is already listed
      // among the unread.
      if (listed_.contains(model.MessageId)) continue;
      listed_.insert(model.MessageId);
      messages_.append(std::move(model));
      --rows;
    }
    if (page.size() < asked) phase_ = unread ? Phase::Read : Phase::Done;
  }
}

void MessagePager::MarkRead(int index) {
  if (index < 0 || index >= messages_.size()) return;
  MessageModel& model = messages_[index];
  model.IsRead = 1;
  NewPushMessageTableObject::UpdateSignFromNewPushMessageTable(model.MessageId, 1);
}

void MessagePager::RemoveAt(int index) {
  if (index < 0 || index >= messages_.size()) return;
  NewPushMessageTableObject::DeleteFromNewPushMessageTable(QString::number(messages_[index].MessageId));
  messages_.removeAt(index);
}
