#pragma once

#include <memory>

#include "platform/ui/ViewController.h"

namespace platform {

// Hosts one root controller filling its view; its only other use is presenting controllers
// (image pickers and the like) over everything. It shows no bar.
class NavigationController : public ViewController {
 public:
  explicit NavigationController(std::shared_ptr<ViewController> root);
  ~NavigationController() override;

  std::shared_ptr<ViewController> RootViewController() const { return root_; }
  std::shared_ptr<ViewController> TopViewController() const { return root_; }
  void SetNavigationBarHidden(bool hidden) { barHidden_ = hidden; }
  bool IsNavigationBarHidden() const { return barHidden_; }

  void LoadView() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 private:
  std::shared_ptr<ViewController> root_;
  bool barHidden_ = true;
};

}  // namespace platform
