#pragma once

#include <QString>

#include "platform/ui/ViewController.h"

// The closing screen of a registration: the new user is logged in; its button goes home.
class RegisterOverViewController : public platform::ViewController {
 public:
  explicit RegisterOverViewController(const QString& nibName);

  void LoadView() override;
  void viewDidLoad() override;

  void BackMainViewButtonDown();

  enum Tags { kBackMainViewButtonTag = 31 };
};
