#pragma once

#include <QList>
#include <QPointer>

namespace platform {

// The views of one kind on screen (alerts, sheets, overlays, progress boxes), oldest first, for
// the code and tests that look for them. A view deleted without leaving simply drops out.
template <class T>
class ShownViews {
 public:
  // Enters the list, or moves to its end when already there.
  void Add(T* view) {
    Remove(view);
    views_.append(view);
  }
  void Remove(T* view) { views_.removeAll(QPointer<T>(view)); }
  QList<T*> List() const {
    QList<T*> result;
    for (const QPointer<T>& view : views_) {
      if (view) result.append(view);
    }
    return result;
  }

 private:
  QList<QPointer<T>> views_;
};

}  // namespace platform
