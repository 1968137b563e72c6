#pragma once

#include <memory>

// The one instance of a flow object: made on first use, forgotten by Release (the next use makes
// a fresh one). Whoever still holds the released instance (a running request) keeps it alive.
// The slot itself is never destroyed, so objects released while the process ends find it.
template <class T>
class ProcessWide {
 public:
  static std::shared_ptr<T> Get() {
    std::shared_ptr<T>& slot = Slot();
    if (!slot) slot = std::make_shared<T>();
    return slot;
  }
  static void Release() { Slot().reset(); }
  static bool Exists() { return Slot() != nullptr; }

 private:
  static std::shared_ptr<T>& Slot() {
    static auto* slot = new std::shared_ptr<T>();
    return *slot;
  }
};
