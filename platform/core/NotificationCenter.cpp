/*
 * Keeps a flat list of registrations, each holding its observer's guard, a name filter, a sender
 * filter and a unique id. Post matches entries against a snapshot of ids, and entries whose guard
 * has died are removed at the start of each Post.
 */
#include "platform/core/NotificationCenter.h"

#include <algorithm>

namespace platform {

NotificationCenter& NotificationCenter::Default() {
  static NotificationCenter center;
  return center;
}

void NotificationCenter::AddObserver(Guard observer, const QString& name, Handler handler, const void* object) {
  // The same observer may register the same name more than once; each entry is delivered
  // separately.
  entries_.push_back(Entry{std::move(observer), name, object, std::move(handler), nextId_++});
}

void NotificationCenter::RemoveObserver(const void* observer, const QString& name) {
  std::erase_if(entries_, [&](const Entry& e) {
    return e.guard.Key() == observer && (name.isEmpty() || e.name == name);
  });
}

void NotificationCenter::Post(const QString& name, const void* object, const QVariantMap& userInfo) {
  std::erase_if(entries_, [](const Entry& e) { return !e.guard.Alive(); });
  // Handlers may add or remove observers: deliver to a snapshot of ids, re-checking each.
  std::vector<quint64> ids;
  for (const Entry& e : entries_) {
    if ((e.name.isEmpty() || e.name == name) && (!e.object || e.object == object)) ids.push_back(e.id);
  }
  const Notification note{name, object, userInfo};
  for (quint64 id : ids) {
    // The entry is looked up again by id because a handler may have removed entries or grown the
    // vector. Entries added during this Post are not in the snapshot and wait for the next Post.
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end() || !it->guard.Alive()) continue;
    Handler handler = it->handler;  // the entry may go away while the handler runs
    handler(note);
  }
}

int NotificationCenter::ObserverCount(const QString& name) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.guard.Alive() && (e.name == name || e.name.isEmpty());
  }));
}

}  // namespace platform
