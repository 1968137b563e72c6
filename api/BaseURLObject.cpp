/*
 * Keeps one current BaseURLObject for the process, made on first use, and fills its four addresses
 * from the configuration map.
 */
#include "api/BaseURLObject.h"

#include "platform/core/Values.h"

namespace {

std::shared_ptr<BaseURLObject>& Slot() {
  static std::shared_ptr<BaseURLObject> object;
  return object;
}

struct ConfigurationKey {
  const char* key;
  QString BaseURLObject::*field;
};

}  // namespace

std::shared_ptr<BaseURLObject> BaseURLObject::Current() {
  // Also makes a new object after SetCurrent(nullptr).
  if (!Slot()) Slot() = std::make_shared<BaseURLObject>();
  return Slot();
}

void BaseURLObject::SetCurrent(std::shared_ptr<BaseURLObject> object) { Slot() = std::move(object); }

void BaseURLObject::SetURLData(const QVariantMap& configuration) {
  static const ConfigurationKey kKeys[] = {
      {"base", &BaseURLObject::FBaseURLString_},
      {"vovu", &BaseURLObject::FVovuURLString_},
      {"fenxiang", &BaseURLObject::FFenxiangURLString_},
      {"zhifubao", &BaseURLObject::FzhifubaoString_},
  };
  for (const ConfigurationKey& entry : kKeys) {
    const QString key = QString::fromLatin1(entry.key);
    // A key absent from the map clears its field to a null QString instead of keeping the old
    // value.
    this->*entry.field = configuration.contains(key) ? platform::TextOf(configuration.value(key)) : QString();
  }
}
