#pragma once

#include <QObject>

class QWidget;

// Closes an open choice list once the citizen has moved on without choosing: the keys went to a
// view outside it (Tab on to the next field, a tap on another field) or an alert or sheet came
// up over the form. What the list's field shows stays as it was. Made by the list itself, which
// owns it.
class ListClosing : public QObject {
 public:
  explicit ListClosing(QWidget* list);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Close();

  QWidget* list_;
};
