#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <vector>

#include "platform/core/Guard.h"

namespace platform {

struct Notification {
  QString name;
  const void* object = nullptr;  // the sender, compared by address only
  QVariantMap userInfo;
};

// In-app notifications by name. An observer's registrations end when its guard's owner dies
// or when it removes them.
class NotificationCenter {
 public:
  using Handler = std::function<void(const Notification&)>;

  static NotificationCenter& Default();

  // Observes `name` (empty: every name) from `object` (nullptr: any sender).
  void AddObserver(Guard observer, const QString& name, Handler handler, const void* object = nullptr);
  // Ends every registration of the observer, or only those for `name` when it is given.
  void RemoveObserver(const void* observer, const QString& name = QString());
  void Post(const QString& name, const void* object = nullptr, const QVariantMap& userInfo = {});
  int ObserverCount(const QString& name) const;

 private:
  struct Entry {
    Guard guard;
    QString name;
    const void* object;
    Handler handler;
    quint64 id;
  };
  std::vector<Entry> entries_;
  quint64 nextId_ = 1;
};

}  // namespace platform
