#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>

namespace platform {
class ScrollView;
}  // namespace platform

// Keeps an open choice list whole in sight in the form that scrolls it: while the list shows,
// the form scrolls at least as far as the list's bottom edge and is brought to show the list;
// once the list hides, the form's own scroll range comes back. Made by the list itself, which
// owns it; the list's owner only places it inside the form's content.
class ListRoom : public QObject {
 public:
  explicit ListRoom(QWidget* list);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The nearest scrolling form around the list, found afresh each time: a form that is being
  // destroyed is none.
  platform::ScrollView* Form() const;
  void Fit();
  void GiveBack();

  QWidget* list_;
  // The form whose scroll range the list grew, and its own size and the grown one.
  QPointer<QWidget> grown_;
  QSize ownSize_;
  QSize grownSize_;
};
