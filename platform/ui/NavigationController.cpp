/*
 * Hosts the root controller's view inside a HostView that LoadView sizes to the screen. The root
 * view, tagged with the vo_hosted_root property, is resized along with the host, and each
 * appearance callback is passed straight to the root. The destructor detaches the root view so
 * that destroying the host does not destroy it.
 */
#include "platform/ui/NavigationController.h"

#include <QVariant>
#include <QWidget>

#include "platform/ui/Device.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

// Keeps the hosted root view the size of the host.
class HostView : public View {
 public:
  using View::View;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    View::resizeEvent(event);
    // Only direct children tagged by LoadView follow the host's size; other children keep their
    // own geometry.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (child->property("vo_hosted_root").toBool()) child->setGeometry(rect());
    }
  }
};

}  // namespace

NavigationController::NavigationController(std::shared_ptr<ViewController> root) : root_(std::move(root)) {}

NavigationController::~NavigationController() {
  // The root controller may live on (the app keeps it); its view is its own, not ours.
  if (root_ && root_->IsViewLoaded() && IsViewLoaded() && root_->View()->parentWidget() == View()) {
    root_->View()->hide();
    root_->View()->setParent(nullptr);
  }
}

void NavigationController::LoadView() {
  auto* view = new HostView(QRect(QPoint(0, 0), Device::ScreenSize()));
  SetView(view);
  // Without a root, the host stays empty.
  if (!root_) return;
  QWidget* rootView = root_->View();
  rootView->setParent(view);
  rootView->setGeometry(view->rect());
  rootView->setProperty("vo_hosted_root", true);
  rootView->show();
}

void NavigationController::viewWillAppear(bool animated) {
  if (root_) root_->viewWillAppear(animated);
}

void NavigationController::viewDidAppear(bool animated) {
  if (root_) root_->viewDidAppear(animated);
}

void NavigationController::viewWillDisappear(bool animated) {
  if (root_) root_->viewWillDisappear(animated);
}

void NavigationController::viewDidDisappear(bool animated) {
  if (root_) root_->viewDidDisappear(animated);
}

}  // namespace platform
