#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

namespace platform {

// Tells whether the owner of a callback is still alive. Built from a shared or weak pointer,
// from a QObject, or empty (no owner: always alive).
class Guard {
 public:
  Guard() = default;
  template <class T>
  Guard(const std::shared_ptr<T>& owner)  // NOLINT(google-explicit-constructor)
      : weak_(std::const_pointer_cast<void>(std::static_pointer_cast<const void>(owner))),
        key_(owner.get()),
        kind_(Kind::Shared) {}
  template <class T>
  Guard(const std::weak_ptr<T>& owner)  // NOLINT(google-explicit-constructor)
      : Guard(owner.lock()) {}
  Guard(const QObject* owner)  // NOLINT(google-explicit-constructor)
      : object_(const_cast<QObject*>(owner)), key_(owner), kind_(Kind::Object) {}

  bool Alive() const {
    switch (kind_) {
      case Kind::None: return true;
      case Kind::Shared: return !weak_.expired();
      case Kind::Object: return !object_.isNull();
    }
    return false;
  }
  // The owner's address, for unregistering by owner.
  const void* Key() const { return key_; }

 private:
  enum class Kind { None, Shared, Object };
  std::weak_ptr<void> weak_;
  QPointer<QObject> object_;
  const void* key_ = nullptr;
  Kind kind_ = Kind::None;
};

}  // namespace platform
