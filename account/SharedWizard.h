#pragma once

#include <memory>

// The one instance of a correction wizard: made on first use (and then listening to its
// notification), forgotten by Release; the next use makes a fresh one at step 0.
template <class T>
class SharedWizard {
 public:
  static std::shared_ptr<T> Share() {
    std::shared_ptr<T>& slot = Slot();
    if (!slot) {
      slot = std::make_shared<T>();
      slot->Observe();
    }
    return slot;
  }
  static void Release() { Slot().reset(); }
  static bool Exists() { return Slot() != nullptr; }

 private:
  // Never destroyed, so a wizard released while the process ends finds it.
  static std::shared_ptr<T>& Slot() {
    static auto* slot = new std::shared_ptr<T>();
    return *slot;
  }
};
