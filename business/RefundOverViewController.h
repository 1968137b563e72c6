#pragma once

#include "platform/ui/ViewController.h"

namespace platform {
class Button;
}

// The refund's done page: its button goes back to "我的业务", which reloads.
class RefundOverViewController : public platform::ViewController {
 public:
  explicit RefundOverViewController(const QString& nibName);

  void LoadView() override;
  void BackButtonDwon();

  platform::Button* FBackButton = nullptr;
};
