#pragma once

#include "platform/core/Guard.h"

namespace platform {

// Base of the platform's delegate protocols. A view never owns its delegate, yet must never
// call one that is gone: a delegate that is a shared view controller, or a QObject, is
// watched; any other delegate must outlive the view or clear itself.
class DelegateBase {
 public:
  virtual ~DelegateBase() = default;
};

Guard LivenessOf(DelegateBase* delegate);

template <class T>
class WeakDelegate {
 public:
  void Set(T* delegate) {
    delegate_ = delegate;
    guard_ = delegate ? LivenessOf(delegate) : Guard();
  }
  // The delegate while it lives, else nullptr.
  T* Get() const { return delegate_ && guard_.Alive() ? delegate_ : nullptr; }

 private:
  T* delegate_ = nullptr;
  Guard guard_;
};

}  // namespace platform
