#pragma once

#include <QVariantMap>

#include "news/MessageTextViewController.h"

// A pushed message given as a dictionary ("Content"), with a button back to the home menu.
// Nothing opens it.
class PushMessageViewController : public MessageTextViewController {
 public:
  explicit PushMessageViewController(const QString& nibName = QString()) : MessageTextViewController(nibName) {}
  void SetPushMessageDict(const QVariantMap& message) { pushMessageDict_ = message; }
  void LoadView() override;
  // Back to the home menu.
  void ActionButton();

 protected:
  QString ShownText() const override;
  int FootHeight() const override { return 60; }

 private:
  QVariantMap pushMessageDict_;
};
