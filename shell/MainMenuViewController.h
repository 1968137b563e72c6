#pragma once

#include "platform/ui/ViewController.h"

// The home menu: the view that lies in the main screen's content area under every child
// screen. It holds no tiles yet; the home screen's menu grows here.
class MainMenuViewController : public platform::ViewController {
 public:
  explicit MainMenuViewController(const QString& nibName);
  ~MainMenuViewController() override;

  void LoadView() override;
};
