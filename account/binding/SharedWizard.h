#pragma once

#include <memory>

#include "shell/ProcessWide.h"

// The one instance of a correction wizard: made on first use (and then listening to its
// notification), forgotten by Release; the next use makes a fresh one at step 0.
template <class T>
class SharedWizard {
 public:
  static std::shared_ptr<T> Share() {
    const bool fresh = !ProcessWide<T>::Exists();
    std::shared_ptr<T> wizard = ProcessWide<T>::Get();
    if (fresh) wizard->Observe();
    return wizard;
  }
  static void Release() { ProcessWide<T>::Release(); }
  static bool Exists() { return ProcessWide<T>::Exists(); }
};
