#pragma once

#include <QPointer>
#include <QString>

#include "platform/ui/ViewController.h"

namespace platform {
class TextView;
}  // namespace platform

// A message in full, "消息正文": one read-only text view. The message centre's detail page and
// the push page differ only in where the text comes from.
class MessageTextViewController : public platform::ViewController {
 public:
  void LoadView() override;
  void viewDidLoad() override;
  platform::TextView* TextView() const;

 protected:
  explicit MessageTextViewController(const QString& nibName);
  virtual QString ShownText() const = 0;
  // Room kept at the foot (for a button of the page's own).
  virtual int FootHeight() const { return 0; }

 private:
  QPointer<platform::TextView> textView_;
};
